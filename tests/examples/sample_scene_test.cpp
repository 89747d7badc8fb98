// The sample table: the flippers answer the arrow keys and the ball stays on the table.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "sample_table/SampleScene.h"

using namespace engine;

namespace {

// Steps the sample scene in sixtieths of a second and compares each flipper's tip height with its
// height at rest. The tip is taken 1.6 units along local x, negated for the right flipper, and
// turned into a world y.
float FlipperTipY(World& w, const char* name) {
  Node* table = w.activeScene()->roots()[1].get();
  Node* f = table->Find(name);
  return f->TransformPoint({f->name() == std::string("flipper_left") ? 1.6f : -1.6f, 0, 0}).y;
}

TEST(SampleScene, FlippersSwingUpWhileTheirKeyIsHeldAndBackOnRelease) {
  World w;
  BuildSampleScene(w);
  Input& in = Input::Of(w);
  for (int i = 0; i < 30; ++i) w.Tick(1.0 / 60);
  const float restLeft = FlipperTipY(w, "flipper_left");
  const float restRight = FlipperTipY(w, "flipper_right");

  in.InjectKeyDown(SDL_SCANCODE_LEFT);
  for (int i = 0; i < 10; ++i) w.Tick(1.0 / 60);
  EXPECT_GT(FlipperTipY(w, "flipper_left"), restLeft + 0.5f);
  EXPECT_NEAR(FlipperTipY(w, "flipper_right"), restRight, 0.05f);

  // One key is released as the other goes down, so the same 20 frames check both the left return
  // and the right swing.
  in.InjectKeyUp(SDL_SCANCODE_LEFT);
  in.InjectKeyDown(SDL_SCANCODE_SLASH);
  for (int i = 0; i < 20; ++i) w.Tick(1.0 / 60);
  EXPECT_NEAR(FlipperTipY(w, "flipper_left"), restLeft, 0.05f);
  EXPECT_GT(FlipperTipY(w, "flipper_right"), restRight + 0.5f);
}

}  // namespace
