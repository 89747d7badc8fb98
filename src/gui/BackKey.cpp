/*
 * Tests the back keys and finds the button that a back press should click, leaving the click to
 * the caller.
 */
#include "gui/BackKey.h"

#include "core/DataGameDefines.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "gui/ButtonCustomNew.h"
#include "gui/WindowGUI.h"

namespace gui {

bool BackKeyDown(const engine::Input& in) {
  for (SDL_Scancode k : kBackKeys)
    if (in.GetKeyDown(k)) return true;
  return false;
}

ButtonCustomNew* DismissButton(WindowGUI* dialog, const TypesButtons& kinds) {
  if (!dialog) return nullptr;
  // The whole list is searched for No before OK is tried, so No wins whatever the buttons' order,
  // and a hidden or disabled No falls through to OK.
  for (TypeButton* kind : {kinds.BUTTON_NO, kinds.BUTTON_OK}) {
    if (!kind) continue;
    for (ButtonCustomNew* b : dialog->buttons)
      if (b && b->typeButton == kind && !b->IsDestroyPending() && !b->node()->IsDestroyPending() &&
          b->node()->activeInHierarchy() && !b->IsDisable() && (!b->cg || (b->cg->alpha > 0 && b->cg->interactable)))
        return b;
  }
  return nullptr;
}

}  // namespace gui
