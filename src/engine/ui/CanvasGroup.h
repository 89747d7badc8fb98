#pragma once
// Fades and gates a whole part of the UI tree: every graphic under the group is drawn
// with its alpha, pointer hits pass through it when blocksRaycasts is off, and
// interactable tells controls (buttons) whether they may react. Nested groups multiply
// their alphas and AND their flags, unless a group ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What all enabled groups at and above a node add up to.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State EffectiveAt(const Node* node);
  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
