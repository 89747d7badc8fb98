/*
 * Puts the dialog layer together in code, with its canvas, group, dimming picture and window area,
 * and hands back the popup component.
 */
#include "gui/layers/PopupLayer.h"

#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"

GUI_MANAGER_POPUP* BuildPopupLayer(engine::Node* root) {
  engine::Node* popupNode = Library::CreateStretched("GUI_MANAGER_POPUP", root)->node();
  // Canvas and group go on before the popup component, so its Awake finds them on the node and
  // adds no second group.
  popupNode->AddComponent<engine::Canvas>();
  // Hidden until a dialog opens: it neither shows nor takes the taps meant for the screen.
  auto* group = popupNode->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* popup = popupNode->AddComponent<GUI_MANAGER_POPUP>();
  engine::RectTransform* black = Library::CreateStretched("blackScreen", popupNode);
  popup->blackScreenImage = black->node()->AddComponent<engine::UIImage>();
  // Starts fully transparent, and the show sequence raises the alpha from here.
  popup->blackScreenImage->color = engine::Color(0, 0, 0, 0);
  popup->area = Library::CreateStretched("area", popupNode);
  return popup;
}
