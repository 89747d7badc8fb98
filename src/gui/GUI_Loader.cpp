/*
 * Shows or hides a loading overlay and passes progress on to its bar; the group, the canvas and
 * the bar are each optional, and a missing one just skips its share.
 */
#include "gui/GUI_Loader.h"

#include "engine/io/FieldReader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/GUI_LoaderProgress.h"

void GUI_Loader::IsShow(bool value) {
  if (cg) {
    cg->alpha = value ? 1.0f : 0.0f;
    cg->interactable = value;
    // Goes with the opacity, because an invisible overlay that still blocked raycasts would
    // swallow presses meant for the screen beneath.
    cg->blocksRaycasts = value;
  }
  if (canvas) canvas->SetEnabled(value);
}

void GUI_Loader::SetStartValue() {
  if (gUI_LoaderProgress) gUI_LoaderProgress->SetStartValue();
}

void GUI_Loader::SetValue(float f) {
  if (gUI_LoaderProgress) gUI_LoaderProgress->SetValue(f);
}

void GUI_Loader::SetCamera(engine::Camera* camera) {
  if (!canvas) return;
  canvas->worldCamera = camera;
  canvas->renderMode =
      camera ? engine::CanvasRenderMode::ScreenSpaceCamera : engine::CanvasRenderMode::ScreenSpaceOverlay;
}

void GUI_Loader::ReadFields(engine::FieldReader& f) {
  gUI_LoaderProgress = f.ComponentRef<GUI_LoaderProgress>("gUI_LoaderProgress");
  cg = f.ComponentRef<engine::CanvasGroup>("cg");
  canvas = f.ComponentRef<engine::Canvas>("canvas");
}
