// The app's loop, one frame at a time (the browser drives the same frames): a run of N
// frames ticks the world N times, a quit asked during a frame ends the loop after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "support/DataFolder.h"
#include "support/ParamName.h"

using namespace engine;

namespace {

struct LoopCase {
  const char* name;
  int frames;       // the --frames limit
  int quitAtFrame;  // 0: never asks to quit
  int expected;     // frames that ran
};

class AppLoop : public ::testing::TestWithParam<LoopCase> {
 protected:
  test_support::DataFolder data{"blotball-app-"};
};

TEST_P(AppLoop, RunsTheAskedFramesAndStopsAfterAQuit) {
  const LoopCase& c = GetParam();
  AppOptions o;
  o.headless = true;
  o.software = true;
  o.frames = c.frames;
  App app(o);
  ASSERT_TRUE(app.Init());
  int ran = 0;
  app.afterFrame = [&](App& a) {
    if (++ran == c.quitAtFrame) a.RequestQuit();
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(ran, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppLoop,
                         ::testing::Values(LoopCase{"OneFrame", 1, 0, 1}, LoopCase{"FiveFrames", 5, 0, 5},
                                           LoopCase{"QuitOnTheThird", 10, 3, 3}, LoopCase{"QuitOnTheLast", 4, 4, 4}),
                         test_support::ParamName());

TEST(AppLoopAgain, ASecondRunCountsItsFramesAfresh) {
  test_support::DataFolder data{"blotball-app-"};
  AppOptions o;
  o.headless = true;
  o.software = true;
  o.frames = 3;
  App app(o);
  ASSERT_TRUE(app.Init());
  int ran = 0;
  app.afterFrame = [&](App&) { ++ran; };
  app.Run();
  app.Run();
  EXPECT_EQ(ran, 6);
}

}  // namespace
