#pragma once
// The loading overlay: a full-screen layer with a progress bar, shown while progress
// pictures load and while a scene loads in the background.
#include "engine/core/Component.h"

class GUI_LoaderProgress;
namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
}  // namespace engine

class GUI_Loader : public engine::Component {
 public:
  GUI_LoaderProgress* gUI_LoaderProgress = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Canvas* canvas = nullptr;

  void IsShow(bool value);
  void SetStartValue();
  void SetValue(float f);
  // The overlay's layer draws through the given camera (null: over the screen).
  void SetCamera(engine::Camera* camera);

  void ReadFields(engine::FieldReader& f) override;
};
