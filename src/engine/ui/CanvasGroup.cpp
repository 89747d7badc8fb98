/*
 * Folds the enabled groups from a node up to the root into one alpha and two flags.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

CanvasGroup::State CanvasGroup::EffectiveAt(const Node* node) {
  State s;
  for (const Node* n = node; n; n = n->parent()) {
    bool stop = false;
    n->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      if (!g->enabled()) return;
      s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      // Acted on only after the visit, so other groups on this same node still count.
      if (g->ignoreParentGroups) stop = true;
    });
    if (stop) break;
  }
  return s;
}

}  // namespace engine
