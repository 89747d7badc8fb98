#pragma once
// Pictures of the interface for tests: a headless software target the size of a phone
// screen at half its pixels, the world's UI drawn on a backdrop and read back, and
// written as name.png into BLOTBALL_GUI_SNAPSHOT_DIR when that is set (to look at).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace gui_test {

inline std::unique_ptr<engine::Renderer> MakeSnapshotRenderer(engine::World& world, int w = 540, int h = 960) {
  engine::RendererOptions o;
  o.backend = engine::RenderBackend::Software;
  o.headless = true;
  o.width = w;
  o.height = h;
  auto renderer = engine::Renderer::Create(o);
  engine::Screen::Of(world).SetSize(w, h);
  return renderer;
}

inline engine::Image DrawUiSnapshot(engine::World& world, engine::Renderer& renderer, engine::Color backdrop,
                                    const std::string& name) {
  renderer.BeginFrame(backdrop);
  world.Service<engine::UISystem>().Draw(renderer);
  renderer.Flush();
  engine::Image img;
  if (!renderer.ReadPixels(img.rgba, img.width, img.height)) return {};
  if (const char* dir = std::getenv("BLOTBALL_GUI_SNAPSHOT_DIR")) {
    const auto png = engine::EncodePng(img);
    std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  return img;
}

// Share of pixels in a box (fractions of the picture, top-left origin) that differ from
// the backdrop colour (0..255 bytes) by more than a little.
inline double CoveredShare(const engine::Image& img, double x0, double y0, double x1, double y1,
                           std::array<int, 3> backdrop) {
  int n = 0, hit = 0;
  for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y)
    for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
      const std::uint8_t* p = &img.rgba[(y * img.width + x) * 4];
      ++n;
      hit += std::abs(p[0] - backdrop[0]) + std::abs(p[1] - backdrop[1]) + std::abs(p[2] - backdrop[2]) > 30;
    }
  return n ? double(hit) / n : 0;
}

// The snapshot tests' backdrop: a dark slate, as bytes 46, 56, 66.
inline engine::Color SnapshotBackdrop() { return engine::Color(0.18f, 0.22f, 0.26f, 1); }
constexpr std::array<int, 3> kSnapshotBackdropBytes{46, 56, 66};

// The world's UI drawn on the snapshot backdrop; a failed read-back fails the test.
inline engine::Image DrawOnBackdrop(engine::World& world, engine::Renderer& renderer, const std::string& name) {
  engine::Image img = DrawUiSnapshot(world, renderer, SnapshotBackdrop(), name);
  EXPECT_FALSE(img.empty()) << name;
  return img;
}

// Share of pixels in a box (fractions of the picture) that differ from the snapshot backdrop.
inline double CoveredOnBackdrop(const engine::Image& img, double x0, double y0, double x1, double y1) {
  return CoveredShare(img, x0, y0, x1, y1, kSnapshotBackdropBytes);
}

}  // namespace gui_test
