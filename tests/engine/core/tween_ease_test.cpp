#include <gtest/gtest.h>

#include <string>

#include "engine/core/tween/Ease.h"
#include "tween_fixture.h"

using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  bool overshoots;  // Back curves leave 0..1 in between
};

const EaseCase kEases[] = {
    {Ease::Linear, false},     {Ease::InSine, false},     {Ease::OutSine, false},   {Ease::InOutSine, false},
    {Ease::InQuad, false},     {Ease::OutQuad, false},    {Ease::InOutQuad, false}, {Ease::InCubic, false},
    {Ease::OutCubic, false},   {Ease::InOutCubic, false}, {Ease::InQuart, false},   {Ease::OutQuart, false},
    {Ease::InOutQuart, false}, {Ease::InCirc, false},     {Ease::OutCirc, false},   {Ease::InOutCirc, false},
    {Ease::InBack, true},      {Ease::OutBack, true},     {Ease::InOutBack, true},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndIsContinuous) {
  const Ease e = GetParam().ease;
  EXPECT_EQ(engine::EaseValue(e, 0.0f), 0.0f);
  EXPECT_EQ(engine::EaseValue(e, 1.0f), 1.0f);
  // Outside 0..1 the progress is clamped, not extrapolated.
  EXPECT_EQ(engine::EaseValue(e, -0.5f), 0.0f);
  EXPECT_EQ(engine::EaseValue(e, 1.5f), 1.0f);
  // Close to both ends the curve is close to its end values: no jump at the edges.
  EXPECT_NEAR(engine::EaseValue(e, 1e-4f), 0.0f, 2e-2f);
  EXPECT_NEAR(engine::EaseValue(e, 1.0f - 1e-4f), 1.0f, 2e-2f);
  // No jumps in between either.
  float prev = 0.0f;
  for (int i = 1; i <= 1000; ++i) {
    const float v = engine::EaseValue(e, i / 1000.0f);
    EXPECT_LT(std::abs(v - prev), 0.05f) << "at " << i / 1000.0f;
    if (!GetParam().overshoots) {
      EXPECT_GE(v, prev - 1e-6f) << "not rising at " << i / 1000.0f;
    }
    prev = v;
  }
}

TEST_P(EaseCurve, NameRoundTrips) {
  Ease back = Ease::Linear;
  ASSERT_TRUE(engine::EaseFromName(engine::EaseName(GetParam().ease), back));
  EXPECT_EQ(back, GetParam().ease);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurve, ::testing::ValuesIn(kEases),
                         [](const auto& p) { return std::string(engine::EaseName(p.param.ease)); });

TEST(Ease, MidpointsAndShapes) {
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Linear, 0.25f), 0.25f);
  // Symmetric in-out curves pass the middle at one half.
  for (Ease e :
       {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutCirc, Ease::InOutBack})
    EXPECT_NEAR(engine::EaseValue(e, 0.5f), 0.5f, 1e-5f) << engine::EaseName(e);
  // In curves lag behind linear, out curves run ahead.
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuart, 0.5f), 0.9375f);
  // Back dips below the start before rising, and overshoots the end before settling.
  EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

TEST(Ease, UnknownNameIsRefused) {
  Ease e = Ease::OutCubic;
  EXPECT_FALSE(engine::EaseFromName("outcubic", e));
  EXPECT_FALSE(engine::EaseFromName("", e));
  EXPECT_EQ(e, Ease::OutCubic);
}

// Whatever the curve, a tween lands exactly on its end value, and starts from its start.
class EaseEndValue : public tweentest::TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseEndValue, TweenLandsExactlyOnEnd) {
  float v = 0.3f;
  float first = -1;
  auto t = Value(v, 0.7f, 0.3f);
  t->SetEase(GetParam().ease).OnStart([&] { first = v; });
  Frames(7, 1.0 / 60);  // frame times that do not divide the duration
  EXPECT_EQ(first, 0.3f);
  Frames(20, 1.0 / 60);
  EXPECT_EQ(v, 0.7f);
  EXPECT_TRUE(t->IsComplete());
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseEndValue, ::testing::ValuesIn(kEases),
                         [](const auto& p) { return std::string(engine::EaseName(p.param.ease)); });

}  // namespace
