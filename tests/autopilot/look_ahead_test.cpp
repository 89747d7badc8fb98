// A look-ahead runs on a copy of the process: whatever the copy does to the world, the
// save store or the data folder stays in the copy, and only its outcome comes back.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/LookAhead.h"
#include "engine/core/Log.h"
#include "engine/core/Sandbox.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "support/DataFolder.h"

namespace {

class LookAheadTest : public ::testing::TestWithParam<int> {
 protected:
  test_support::DataFolder data_{"blotball-lookahead-"};
  engine::World world_;
};

TEST_P(LookAheadTest, CopiesReportInOrderAndLeaveNothingBehind) {
  ASSERT_TRUE(data_.ok());
  engine::Preferences::Default().SetInt("kept", 7);
  engine::Preferences::Default().Save();
  const std::string file = engine::files::DataPath("from_copy.txt");
  int seenByParent = 0;
  const auto outcomes = LookAhead::Run(
      world_, 5,
      [&](engine::World&, int index) {
        LookAheadOutcome o;
        ++seenByParent;  // changes the copy's memory only
        engine::Preferences::Default().SetInt("kept", 100 + index);
        engine::Preferences::Default().Save();
        engine::files::WriteAtomic(file, "x", 1);
        engine::LogError("a copy must not print");
        o.cellsBurst = index * 2;
        o.framesAlive = engine::InSandbox() ? 1 : 0;
        return o;
      },
      GetParam());
  ASSERT_EQ(outcomes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(outcomes[i].valid);
    EXPECT_EQ(outcomes[i].cellsBurst, i * 2) << "outcomes come back in try order";
    EXPECT_EQ(outcomes[i].framesAlive, 1) << "the copy runs in the sandbox";
  }
  EXPECT_EQ(seenByParent, 0);
  EXPECT_FALSE(engine::InSandbox());
  EXPECT_FALSE(std::filesystem::exists(file));
  engine::Preferences::CloseDefault();
  EXPECT_EQ(engine::Preferences::Default().GetInt("kept"), 7) << "the save store on disk is the parent's";
}

// One copy at a time and several at once give the same answers.
INSTANTIATE_TEST_SUITE_P(Parallel, LookAheadTest, ::testing::Values(1, 3));

TEST(LookAheadFailure, ACopyThatDiesGivesAnInvalidOutcome) {
  engine::World world;
  const auto outcomes = LookAhead::Run(
      world, 2,
      [](engine::World&, int index) -> LookAheadOutcome {
        if (index == 1) std::abort();
        return LookAheadOutcome{3, 4, false, false};
      },
      2);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].valid);
  EXPECT_EQ(outcomes[0].cellsBurst, 3);
  EXPECT_FALSE(outcomes[1].valid);
}

}  // namespace
