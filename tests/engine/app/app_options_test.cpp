// The command line: every flag and the errors of bad values.
#include <gtest/gtest.h>

#include "engine/app/AppOptions.h"

using namespace engine;

namespace {

TEST(AppOptions, ParsesTheSharedFlagsAndRejectsBadOnes) {
  std::string error;
  // Flags with a value and flags without one are mixed, so a flag that took too many or too few
  // words would spoil the ones after it.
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

  // Asking for help is a successful parse with the help field set, not an error, even after
  // another flag.
  for (const char* help : {"--help", "-h"}) {
    auto h = ParseAppOptions({"--headless", help}, &error);
    ASSERT_TRUE(h) << help << ": " << error;
    EXPECT_TRUE(h->help) << help;
  }
  EXPECT_FALSE(o->help);

  // In order: a missing value, a non-number, a negative count, a fraction, a size given as one
  // number, and an unknown flag.
  const std::vector<std::vector<std::string>> bad = {{"--frames"},        {"--frames", "x"}, {"--frames", "-2"},
                                                     {"--levels", "1.5"}, {"--size", "100"}, {"--what"}};
  for (const auto& args : bad) {
    // The string is shared by the cases, so it is emptied first; otherwise the message of an
    // earlier case would satisfy the check below.
    error.clear();
    EXPECT_FALSE(ParseAppOptions(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
