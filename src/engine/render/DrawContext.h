#pragma once
// What a renderer component gets when the world pass asks it to draw: the renderer,
// the camera's world-to-pixel mapping and reusable scratch space.
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/Camera.h"

namespace engine {

class Renderer;
class RenderService;
class SpriteMask;

struct DrawContext {
  Renderer& renderer;
  ViewTransform view;
  const Camera* camera = nullptr;
  int width = 0;  // target pixels
  int height = 0;
  RenderService* service = nullptr;
  std::vector<SDL_Vertex> scratch;  // reused between draws; never shrinks

  // The active masks of a group (empty when none).
  const std::vector<SpriteMask*>& MasksOf(int groupId) const;
};

}  // namespace engine
