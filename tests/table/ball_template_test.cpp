// The ball as its template authors it: every reference, the launch strength, the paint
// layers as lists of layer numbers, and the skin's material applied when the ball starts.
#include <filesystem>

#include "BallFlipperFixture.h"
#include "engine/io/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "table/ball/BallComponents.h"
#include "table/ball/DetectionWallSound.h"

using namespace ball_flipper_test;

namespace {

class BallTemplate : public BallFlipperTable {
 protected:
  void SetUp() override {
    BallFlipperTable::SetUp();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterBallComponents();
    Resources::Get().SetRoot(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "table").string());
  }
  void TearDown() override {
    Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    BallFlipperTable::TearDown();
  }
};

}  // namespace

TEST_F(BallTemplate, TheAuthoredBallIsWiredAndLaunches) {
  Node* n = Instantiate(Resources::Get().Load<Template>("balls/test_ball"));
  ASSERT_NE(n, nullptr);
  auto* ball = n->GetComponent<BallController>();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->thisBody && ball->CircleCollider2D && ball->spriteRenderer && ball->spriteColor &&
              ball->spriteOurLine && ball->meshView && ball->trans3DView && ball->winParticles &&
              ball->DetectionWallSound);
  EXPECT_FLOAT_EQ(ball->ABS_FORCE, 200.0f);
  EXPECT_FLOAT_EQ(ball->speed_ball_rotate, 250.0f);
  EXPECT_EQ(ball->NeedLayer, LayerBit(20) | LayerBit(22));
  EXPECT_EQ(ball->NeedLayerMask, LayerBit(21));
  Steps(1);
  // The chosen skin's look, fresh.
  EXPECT_EQ(ball->meshView->baseColor, Color::FromBytes(0x33, 0x66, 0xFF));

  physics().SetGravity({0, 0});
  ball->RestartBall();
  ball->ActionForce({0, -1}, 0.5f);
  Steps(1);
  EXPECT_NEAR(ball->thisBody->velocity().y, 200 * 0.5f * 0.02f, 0.01f);  // less a little drag

  ball->PlayEffectWin();
  EXPECT_TRUE(ball->winParticles->isPlaying());
}
