// The sample table: the flippers answer the arrow keys and the ball stays on the table.
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"
#include "engine/app/SampleScene.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {

// Drives the sample table by key presses alone and reads the outcome as the height of a flipper's
// tip, then checks the command-line parser by itself. The table is taken as the second root of the
// active scene, so a change in the order of the roots breaks these tests. The tip is a local point
// 1.6 units along the flipper's x axis, on the negative side for a name other than flipper_left,
// so a swing shows as a change in world y.
float FlipperTipY(World& w, const char* name) {
  Node* table = w.activeScene()->roots()[1].get();
  Node* f = table->Find(name);
  return f->TransformPoint({f->name() == std::string("flipper_left") ? 1.6f : -1.6f, 0, 0}).y;
}

TEST(SampleScene, FlippersSwingUpWhileTheirKeyIsHeldAndBackOnRelease) {
  World w;
  BuildSampleScene(w);
  Input& in = Input::Of(w);
  // Half a second passes before the rest heights are read, since the later checks are relative to
  // them.
  for (int i = 0; i < 30; ++i) w.Tick(1.0 / 60);
  const float restLeft = FlipperTipY(w, "flipper_left");
  const float restRight = FlipperTipY(w, "flipper_right");

  in.InjectKeyDown(SDL_SCANCODE_LEFT);
  for (int i = 0; i < 10; ++i) w.Tick(1.0 / 60);
  EXPECT_GT(FlipperTipY(w, "flipper_left"), restLeft + 0.5f);
  EXPECT_NEAR(FlipperTipY(w, "flipper_right"), restRight, 0.05f);

  in.InjectKeyUp(SDL_SCANCODE_LEFT);
  in.InjectKeyDown(SDL_SCANCODE_SLASH);
  for (int i = 0; i < 20; ++i) w.Tick(1.0 / 60);
  EXPECT_NEAR(FlipperTipY(w, "flipper_left"), restLeft, 0.05f);
  EXPECT_GT(FlipperTipY(w, "flipper_right"), restRight + 0.5f);
}

TEST(AppOptions, ParsesTheSharedFlagsAndRejectsBadOnes) {
  std::string error;
  auto o = ParseAppOptions({"--headless", "--frames", "12", "--screenshot", "a.png", "--style", "wood", "--level",
                            "boss", "--autoplay", "--levels", "3", "--seed", "7", "--make-previews"},
                           &error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_EQ(o->style, "wood");
  EXPECT_EQ(o->level, "boss");
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->levels, 3);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_TRUE(o->makePreviews);

  for (const char* help : {"--help", "-h"}) {
    auto h = ParseAppOptions({"--headless", help}, &error);
    ASSERT_TRUE(h) << help << ": " << error;
    EXPECT_TRUE(h->help) << help;
  }
  EXPECT_FALSE(o->help);

  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "x"}, {"--frames", "-2"}, {"--levels", "1.5"}, {"--size", "100"}, {"--what"}};
  for (const auto& args : bad) {
    // Emptied for each case, so a message left by the one before can't pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseAppOptions(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
