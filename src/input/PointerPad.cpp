/*
 * Prepares a pad's node in a fixed order: the trigger has to exist before SetupListeners, which
 * attaches the derived pad's handlers to it.
 */
#include "input/PointerPad.h"

#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

void PointerPad::Init() {
  if (initDone_) return;
  // Start calls Init too, so without this flag an earlier call would lead to a second trigger and
  // doubled handlers.
  initDone_ = true;
  CreateUIComponents();
  CreateEventTrigger();
  SetupListeners();
}

void PointerPad::CreateUIComponents() {
  engine::RectTransform* rect = engine::EnsureRect(node());
  Library::SetAnchor(rect, AnchorPresets::StretchAll);
  Library::SetOffsetZero(rect);
  engine::UIImage* image = node()->GetComponent<engine::UIImage>();
  if (!image) image = node()->AddComponent<engine::UIImage>();
  image->color = engine::Color(1, 1, 1, 0);
  image->raycastTarget = true;
}

void PointerPad::CreateEventTrigger() { eventTrigger = node()->AddComponent<engine::EventTrigger>(); }
