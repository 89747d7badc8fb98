// The ball's look and the particle emitter.
#include "render_fixture.h"

#include "engine/render/BallView.h"
#include "engine/render/ParticleEmitter.h"
#include "support/ParamName.h"

using namespace rendertest;

namespace {

Rgba Centre(const engine::Texture& t) {
  // Pixels are stored row by row, four bytes each: in a 32 by 32 picture the centre starts at byte
  // (16 * 32 + 16) * 4 = 2112.
  const std::size_t i = (static_cast<std::size_t>(t.height() / 2) * t.width() + t.width() / 2) * 4;
  return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2], t.pixels()[i + 3]};
}
// The alpha is the fourth byte of a pixel. Nothing checks the range, so x and y must lie inside
// the picture.
int AlphaAt(const engine::Texture& t, int x, int y) {
  return t.pixels()[(static_cast<std::size_t>(y) * t.width() + x) * 4 + 3];
}

TEST_F(RenderFixture, BallViewIsADiscOfItsDiameter) {
  auto* ball = world->CreateWith<engine::BallView>("ball");
  // A diameter of 4 gives a radius of 2. The point (1.8, 1.8) is about 2.55 from the centre, so it
  // is off the disc, while (1.8, 0) is still on it.
  ball->diameter = 4;
  ball->useNodeRotation = false;
  Draw();
  EXPECT_GT(At(0, 0).r, 100);            // lit surface
  EXPECT_COLOR(At(1.8f, 1.8f), kBlack);  // outside the disc, inside its square
  EXPECT_GT(At(1.8f, 0).r, 40);
  EXPECT_COLOR(At(2.3f, 0), kBlack);
}

TEST(BallView, FirstPaintSlotColoursTheBallByItsStrength) {
  engine::World w;
  w.CreateScene("s");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = 32;
  // Light from straight ahead keeps the centre pixel well lit, so the comparisons below show the
  // paint and not shadow.
  ball->lightDirection = {0, 0, 1};
  ASSERT_TRUE(ball->SetMaterialColor("_Color_1", engine::Color(1, 0, 0)));
  ASSERT_TRUE(ball->SetMaterialFloat("_Color_1_power", 0));
  // The pixel is copied out at once, because each change of strength is followed by a new picture.
  const Rgba none = Centre(ball->Picture());
  ball->SetMaterialFloat("_Color_1_power", 1);
  const Rgba full = Centre(ball->Picture());
  ball->SetMaterialFloat("_Color_1_power", 0.5f);
  const Rgba half = Centre(ball->Picture());
  EXPECT_GT(none.g, 150);  // white-ish ball
  EXPECT_GT(full.r, 150);
  EXPECT_GT(full.r - full.g, 100);  // red, but for the white highlight
  // Half strength has to land between the two ends, so the strength blends the paint in and does
  // not just switch it on.
  EXPECT_GT(half.g, full.g);
  EXPECT_LT(half.g, none.g);
  // A name the ball does not know is refused, and the value set before stays as it was.
  EXPECT_FALSE(ball->SetMaterialFloat("_Color_4_power", 1));
  EXPECT_FLOAT_EQ(ball->GetMaterialFloat("_Color_1_power"), 0.5f);
}

TEST(BallView, PatternTurnsWithTheRotation) {
  engine::World w;
  w.CreateScene("s");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = 32;
  // A copy and not a reference, since later calls to Picture() may redraw the texture it came
  // from.
  const std::vector<std::uint8_t> before = ball->Picture().pixels();
  ball->node()->SetLocalEulerAngles({40, 25, 0});
  EXPECT_NE(ball->Picture().pixels(), before);
  ball->node()->SetLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(ball->Picture().pixels(), before);  // same rotation, same picture
}

TEST(BallView, SuperLookAddsAHaloBeyondTheRim) {
  engine::World w;
  w.CreateScene("s");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = 64;
  EXPECT_EQ(AlphaAt(ball->Picture(), 0, 0), 0);  // the square's corner lies outside the disc
  ball->super = true;
  const engine::Texture& t = ball->Picture();
  // The picture now reaches 1.3 radii; just past the rim there is glow.
  const int rimPixel = static_cast<int>(32 - 32 / 1.3f) - 2;
  EXPECT_GT(AlphaAt(t, rimPixel, 32), 20);
  engine::Vec2 mn, mx;
  ASSERT_TRUE(ball->WorldBounds(mn, mx));
  // The bounds must grow with the halo: the default diameter of 1 becomes 1.3.
  EXPECT_NEAR(mx.x - mn.x, 1.3f, 1e-4);
}

// With a rate of 0 only the burst of 20 appears. Speed and lifetime are ranges, which gives the
// seed something to decide, and the shortest life of 0.5 s outlasts the 0.1 s the seed test
// simulates.
engine::ParticleEmitter* MakeEmitter(engine::World& w) {
  auto* e = w.CreateWith<engine::ParticleEmitter>("fx");
  e->burstCount = 20;
  e->emissionRate = 0;
  e->startSpeed = {1, 3};
  e->lifetime = {0.5f, 1.0f};
  e->seed = 42;
  return e;
}

TEST(ParticleEmitter, SameSeedSameParticles) {
  engine::World w;
  w.CreateScene("s");
  auto* a = MakeEmitter(w);
  auto* b = MakeEmitter(w);
  a->Play();
  b->Play();
  a->Simulate(0.1f);
  b->Simulate(0.1f);
  // The loop below indexes 20 particles, so a wrong count must stop the test first.
  ASSERT_EQ(a->particleCount(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  // The new seed is followed by a stop and a fresh start, so the particles compared are ones made
  // with it.
  b->seed = 43;
  b->Stop(true);
  b->Play();
  b->Simulate(0.1f);
  EXPECT_NE(a->particles()[0].position, b->particles()[0].position);
}

TEST(ParticleEmitter, RateDurationLifetimeAndGravity) {
  engine::World w;
  w.CreateScene("s");
  auto* e = w.CreateWith<engine::ParticleEmitter>("fx");
  // 100 per second for 0.5 s gives 50 particles, and with a life of 10 s none of them expires
  // during the test.
  e->emissionRate = 100;
  e->duration = 0.5f;
  e->lifetime = {10, 10};
  e->startSpeed = {0, 0};
  e->gravity = {0, -10};
  e->Play();
  for (int i = 0; i < 10; ++i) e->Simulate(0.1f);  // 1 s: emission stops at 0.5 s
  EXPECT_EQ(e->particleCount(), 50);
  // The emitter counts as finished once emission ends, even though its 50 particles are still
  // alive.
  EXPECT_FALSE(e->isPlaying());
  for (const auto& p : e->particles()) EXPECT_LT(p.position.y, 0);
  // The new lifetime applies only to particles emitted from now on; the 50 older ones keep their
  // 10 s.
  e->lifetime = {0.1f, 0.1f};
  e->Emit(5);
  e->Simulate(0.2f);
  EXPECT_EQ(e->particleCount(), 50);  // the short-lived ones are gone
  // With 50 alive and a limit of 52, only 2 of the 10 asked for are added.
  e->maxParticles = 52;
  e->Emit(10);
  EXPECT_EQ(e->particleCount(), 52);
}

TEST_F(RenderFixture, ParticlesDrawAtTheirPlaces) {
  auto* e = world->CreateWith<engine::ParticleEmitter>("fx");
  e->node()->SetPosition({2, 2, 0});
  e->startSpeed = {0, 0};
  e->startSize = {1, 1};
  // Start and end colour are the same, so the expected green does not depend on the particle's
  // age.
  e->startColor = e->endColor = engine::Color(0, 1, 0);
  // Emitted after the node was moved and drawn without any simulation, so the particle is still at
  // the emitter's place.
  e->Emit(1);
  Draw();
  EXPECT_COLOR(At(2, 2), kGreen);
  EXPECT_COLOR(At(0, 0), kBlack);
}

}  // namespace

// Turns from rest, and whether the ball picture has to be computed again for them.
struct BallTurnCase {
  const char* name;
  engine::Vec3 eulerDegrees;
  bool rebuilt;
};

class BallViewTurn : public ::testing::TestWithParam<BallTurnCase> {};

TEST_P(BallViewTurn, PictureIsComputedAgainOnlyForAVisibleTurn) {
  engine::World w;
  w.CreateScene("s");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = 96;
  const std::vector<std::uint8_t> before = ball->Picture().pixels();
  // Counted after the first Picture(), which has to build the picture itself.
  const int builds = ball->rebuildCount();
  ball->node()->SetLocalEulerAngles(GetParam().eulerDegrees);
  const std::vector<std::uint8_t> after = ball->Picture().pixels();
  // The counter and the pixels are both checked, so neither a needless rebuild nor a stale picture
  // goes unnoticed.
  EXPECT_EQ(ball->rebuildCount() > builds, GetParam().rebuilt);
  EXPECT_EQ(after != before, GetParam().rebuilt);
}

// At 96 pixels the ball's radius is at most 48, so a turn of 0.1 degrees moves the surface by less
// than 0.09 of a pixel, while 2 degrees move it by up to about 1.7.
INSTANTIATE_TEST_SUITE_P(BallView, BallViewTurn,
                         ::testing::Values(BallTurnCase{"Hundredth", {0.01f, 0, 0}, false},
                                           BallTurnCase{"TenthAboutZ", {0, 0, 0.1f}, false},
                                           BallTurnCase{"TwoDegrees", {2, 0, 0}, true},
                                           BallTurnCase{"Tilted", {40, 25, 0}, true}),
                         test_support::ParamName());
