#pragma once
// A small headless software target attached to a world's render service for the life of
// the object, so that a test can photograph the table (won pictures, captures).
#include <memory>

#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

namespace test_support {

class SoftwareTarget {
 public:
  SoftwareTarget(engine::World& world, int width = 135, int height = 240) : world_(world) {
    engine::RendererOptions o;
    o.backend = engine::RenderBackend::Software;
    o.headless = true;
    o.width = width;
    o.height = height;
    renderer_ = engine::Renderer::Create(o);
    if (renderer_) world_.Service<engine::RenderService>().SetRenderer(renderer_.get());
  }
  ~SoftwareTarget() {
    if (renderer_) world_.Service<engine::RenderService>().SetRenderer(nullptr);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  engine::Renderer* renderer() const { return renderer_.get(); }

 private:
  engine::World& world_;
  std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace test_support
