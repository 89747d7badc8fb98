#pragma once
// Fading of a UI group's opacity for the GUI layers: a tween of the group's alpha that
// stops when the group dies, and stopping everything that animates a group.
#include "engine/core/tween/Tweens.h"

namespace engine {
class CanvasGroup;
}

namespace gui {

// A fade of the group's opacity to alpha; a missing group gives a tween of the same
// length that changes nothing, so sequences built around it keep their timing.
engine::TweenPtr FadeGroup(engine::CanvasGroup* group, float alpha, float duration, engine::Ease ease);
// Stops every tween and sequence animating the group.
void StopGroup(engine::CanvasGroup* group);
// Opacity, interactable and blocks-pointer of a group at once (null does nothing).
void SetGroup(engine::CanvasGroup* group, bool blocks, bool interactable, float alpha);

}  // namespace gui
