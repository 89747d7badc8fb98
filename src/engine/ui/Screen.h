#pragma once
// The size of the frame output in pixels, as the UI and input see it. The app sets it
// from the renderer each frame (or on a resize); tests set it directly. Pixels have
// their origin at the top-left corner, y down, like the renderer's.
#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace engine {

class World;

class Screen : public WorldService {
 public:
  explicit Screen(World&) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Sizes below one pixel are taken as one.
  void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

  static Screen& Of(World& world);

 private:
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace engine
