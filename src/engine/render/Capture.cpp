/*
 * Renders the world through one camera into an off-screen texture and reads the pixels back as an
 * image. CaptureMainCamera looks up the renderer and camera and passes them to CaptureCamera,
 * which borrows the renderer's target and blend mode and puts both back before returning.
 */
#include "engine/render/Capture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

namespace engine {

std::optional<Image> CaptureCamera(Renderer& renderer, World& world, Camera& camera, int width, int height) {
  if (width <= 0 || height <= 0) {
    LogError("Capture: bad picture size " + std::to_string(width) + "x" + std::to_string(height));
    return std::nullopt;
  }
  SDL_Texture* target = renderer.CreateTargetTexture(width, height);
  if (!target) return std::nullopt;
  // Fitting to this picture's aspect can change the size, so it is kept here and put back after
  // the draw.
  const float sizeBefore = camera.orthographicSize;
  const BlendMode blendBefore = renderer.blendMode();
  renderer.PushTarget(target);
  renderer.SetBlendMode(BlendMode::Alpha);
  // Alpha is forced to 1 so the background is opaque whatever the camera's colour holds.
  renderer.Clear(camera.backgroundColor.WithAlpha(1));
  world.Service<RenderService>().DrawWorld(renderer, camera);
  Image img;
  // Must come before PopTarget, while the off-screen texture is still the target. The result is
  // tested only after the cleanup, so a failed read restores the state too.
  const bool ok = renderer.ReadPixels(img.rgba, img.width, img.height);
  renderer.PopTarget();
  renderer.SetBlendMode(blendBefore);
  SDL_DestroyTexture(target);
  camera.orthographicSize = sizeBefore;
  if (!ok) return std::nullopt;
  return img;
}

std::optional<Image> CaptureMainCamera(World& world, int width, int height) {
  Renderer* r = world.Service<RenderService>().renderer();
  Camera* cam = Camera::Main(world);
  if (!r || !cam) {
    LogError(!r ? "Capture: no renderer" : "Capture: no main camera");
    return std::nullopt;
  }
  return CaptureCamera(*r, world, *cam, width, height);
}

int WidthForHeight(int screenWidth, int screenHeight, int height) {
  if (screenWidth <= 0 || screenHeight <= 0 || height <= 0) return 0;
  // The cast comes first, so the product is a double and cannot overflow an int. A 1920 x 1080
  // screen at height 500 gives 888.9, cut to 888.
  return static_cast<int>(static_cast<double>(screenWidth) * height / static_cast<double>(screenHeight));
}

}  // namespace engine
