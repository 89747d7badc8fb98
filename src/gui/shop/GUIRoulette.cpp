/*
 * Spins the wheel with a tween and plays the spin sound; a flag held from the start of Spin until
 * the tween completes makes further calls do nothing.
 */
#include "gui/shop/GUIRoulette.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"

void GUIRoulette::RotateRoulette() { SoundManager::Play(&SoundManager::rulet); }

void GUIRoulette::Spin() {
  if (spinning_ || !rouletteRotateItem) return;
  spinning_ = true;
  RotateRoulette();
  engine::Node* wheel = rouletteRotateItem->node();
  const float from = wheel->localEulerAngles().z;
  engine::Ref<GUIRoulette> self(this);
  // Each spin starts at the present angle and turns 3 * 360 + 135 = 1215 degrees: from 0 it ends
  // at -1215, which looks like 225.
  engine::TweenPtr turn = engine::DoFloat([from] { return from; },
                                          [wheel](float z) {
                                            wheel->SetLocalEulerAngles({0, 0, z});
                                          },
                                          from - 3 * 360.0f - 135.0f, 2.0f);
  turn->SetEase(engine::Ease::OutCubic);
  turn->SetTarget(wheel);
  // The tween may outlive this component, so the flag is reached through a checked Ref.
  turn->OnComplete([self] {
    if (GUIRoulette* r = self.Get()) r->spinning_ = false;
  });
}

void GUIRoulette::ReadFields(engine::FieldReader& f) {
  rouletteRotateItem = f.ComponentRef<engine::RectTransform>("rouletteRotateItem");
}
