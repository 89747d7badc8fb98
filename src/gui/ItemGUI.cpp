#include "gui/ItemGUI.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

void ItemGUI::Init() {
  cg = node()->GetComponent<engine::CanvasGroup>();
  if (!cg) cg = node()->AddComponent<engine::CanvasGroup>();
}

void ItemGUI::IsVisible(bool value) {
  isVisible = value;
  if (!cg) ItemGUI::Init();  // shown or hidden before its start: take the group now
  cg->alpha = value ? 1.0f : 0.0f;
  cg->interactable = value;
  cg->blocksRaycasts = value;
}
