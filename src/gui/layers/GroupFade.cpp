/*
 * Sets a canvas group's opacity and input flags at once, or fades the opacity with a tween.
 */
#include "gui/layers/GroupFade.h"

#include "engine/ui/CanvasGroup.h"

namespace gui {

engine::TweenPtr FadeGroup(engine::CanvasGroup* group, float alpha, float duration, engine::Ease ease) {
  engine::TweenPtr t;
  // The group is also passed as the last argument, which ties the tween to it and lets StopGroup
  // find the tween by the group alone.
  if (group)
    t = engine::DoFloat([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration,
                        group);
  else t = engine::DoFloat([] { return 0.0f; }, [](float) {}, 0.0f, duration);
  t->SetEase(ease);
  return t;
}

void StopGroup(engine::CanvasGroup* group) {
  if (group) engine::KillTweensOf(group);
}

void SetGroup(engine::CanvasGroup* group, bool blocks, bool interactable, float alpha) {
  if (!group) return;
  group->blocksRaycasts = blocks;
  group->interactable = interactable;
  group->alpha = alpha;
}

}  // namespace gui
