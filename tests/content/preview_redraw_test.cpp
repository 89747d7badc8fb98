// The shipped base pictures are drawn the way `blotball --make-previews` draws them: the
// software renderer off screen, a 1080 × 1920 screen, frames of 1/60 s. Redrawing the
// first table's picture, or the last table's on its own, gives the shipped file byte for
// byte, so the pictures depend neither on the machine or its video driver nor on the
// tables drawn before them.
#include <filesystem>

#include "ProgressCaptureSupport.h"
#include "content/MakePreviews.h"
#include "content/ScreenShotMaker.h"
#include "content/TableList.h"
#include "engine/io/Files.h"

using namespace progress_test;

namespace {

class PreviewRedraw : public PhotographedWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(PreviewRedraw, APictureIsRedrawnByteForByte) {
  const auto tables = table_list::Tables(BLOTBALL_ASSETS_DIR);
  ASSERT_FALSE(tables.empty());
  const table_list::Table& table = GetParam() ? tables.front() : tables.back();
  const std::string name = table.style + "_" + table.level + "_base.png";
  const std::string folder = (std::filesystem::path(dataDir()) / "redrawn").string();
  engine::Ref<ScreenShotMaker> maker(StartMakePreviews(world(), folder, table.style, table.level));
  ASSERT_TRUE(maker);
  for (int frame = 0; frame < 2000 && maker && maker->written.empty() && !maker->isFinished; ++frame)
    world().Tick(1.0 / 60.0);
  ASSERT_TRUE(maker && !maker->written.empty());
  const auto made = engine::files::ReadBytes(maker->written.front());
  const auto shipped = engine::files::ReadBytes(std::string(BLOTBALL_ASSETS_DIR) + "/preview/" + name);
  ASSERT_TRUE(made && shipped) << name;
  EXPECT_EQ(std::filesystem::path(maker->written.front()).filename().string(), name);
  EXPECT_TRUE(*made == *shipped) << name << " redrawn differs from the shipped picture; remake the pictures with "
                                 << "`blotball --make-previews`";
}

// The first table is drawn first in a whole run; the last one is drawn here alone, after
// every other table in a whole run.
INSTANTIATE_TEST_SUITE_P(Tables, PreviewRedraw, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "first" : "last"; });

}  // namespace
