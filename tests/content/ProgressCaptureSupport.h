#pragma once
// A content world that can be photographed: the software renderer drawing into a small
// off-screen output, a main camera over a table of two coloured halves (red left, green
// right, on a blue background), and a screen whose size the test picks.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"

namespace progress_test {

struct Rgb {
  int r, g, b;
};

inline std::shared_ptr<engine::Texture> SolidTexture(int w, int h, Rgb c) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(c.r);
    px[i + 1] = static_cast<std::uint8_t>(c.g);
    px[i + 2] = static_cast<std::uint8_t>(c.b);
  }
  return std::make_shared<engine::Texture>(w, h, std::move(px));
}

inline Rgb PixelOf(const engine::Image& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

inline bool Near(Rgb a, Rgb b, int tol = 24) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class PhotographedWorld : public content_test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    renderer_ = engine::Renderer::Create(
        {.backend = engine::RenderBackend::Software, .headless = true, .width = 108, .height = 192});
    ASSERT_TRUE(renderer_);
    world().Service<engine::RenderService>().SetRenderer(renderer_.get());
    engine::Screen::Of(world()).SetSize(1080, 1920);
  }
  void TearDown() override {
    ContentTest::TearDown();  // the world first: its components hold the renderer's textures
    renderer_.reset();
  }

  // The camera shows 10.8 × 19.2 units; the two halves cover the middle of the view.
  void BuildTable() {
    engine::Node* camNode = engine::Node::Create("Main Camera");
    camNode->SetTag("MainCamera");
    camera_ = camNode->AddComponent<engine::Camera>();
    camera_->orthographicSize = 9.6f;
    camera_->backgroundColor = engine::Color::FromBytes(0, 0, 255);
    AddHalf("left", {-2.7f, 0}, {255, 0, 0});
    AddHalf("right", {2.7f, 0}, {0, 255, 0});
  }

  // File names in the data folder.
  std::set<std::string> DataFiles() const {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir())) out.insert(e.path().filename().string());
    return out;
  }

  engine::Renderer& renderer() { return *renderer_; }
  engine::Camera* camera() { return camera_; }

 private:
  void AddHalf(const std::string& name, engine::Vec2 at, Rgb c) {
    auto* s = world().CreateWith<engine::SpriteRenderer>(name);
    s->sprite = engine::Sprite::Whole(SolidTexture(54, 96, c), 10);  // 5.4 × 9.6 units
    s->node()->SetPosition({at.x, at.y, 0});
  }

  std::unique_ptr<engine::Renderer> renderer_;
  engine::Camera* camera_ = nullptr;
};

}  // namespace progress_test
