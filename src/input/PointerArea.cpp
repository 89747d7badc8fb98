/*
 * Helpers that turn a node into an invisible pointer catcher filling its parent and give it an
 * event trigger.
 */
#include "input/PointerArea.h"

#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace pointer_area {

void Stretch(engine::Node* node) {
  engine::RectTransform* rect = engine::EnsureRect(node);
  Library::SetAnchor(rect, AnchorPresets::StretchAll);
  Library::SetOffsetZero(rect);
  engine::UIImage* image = node->GetComponent<engine::UIImage>();
  // A picture already on the node is reused, but its colour is overwritten with fully transparent
  // white.
  if (!image) image = node->AddComponent<engine::UIImage>();
  image->color = engine::Color(1, 1, 1, 0);
  image->raycastTarget = true;
}

engine::EventTrigger* AddTrigger(engine::Node* node) { return node->AddComponent<engine::EventTrigger>(); }

}  // namespace pointer_area
