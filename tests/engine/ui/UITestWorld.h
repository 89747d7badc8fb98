#pragma once
// A world with one scene, a 1080 × 1920 screen and helpers to build canvases and
// rects for the UI tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace uitest {

class UITest : public ::testing::Test {
 protected:
  UITest() {
    world.CreateScene("ui");
    engine::Screen::Of(world).SetSize(1080, 1920);
  }

  engine::Canvas* MakeCanvas(const std::string& name, int order = 0, bool scaler = false) {
    engine::Node* n = engine::Node::Create(name);
    auto* c = n->AddComponent<engine::Canvas>();
    c->sortingOrder = order;
    if (scaler) n->AddComponent<engine::CanvasScaler>();
    return c;
  }

  // A rect under parent with anchors, pivot, anchored position and size.
  engine::RectTransform* MakeRect(const std::string& name, engine::Node* parent, engine::Vec2 aMin, engine::Vec2 aMax,
                                  engine::Vec2 pivot, engine::Vec2 pos, engine::Vec2 size) {
    engine::Node* n = engine::Node::Create(name, parent);
    auto* r = n->AddComponent<engine::RectTransform>();
    r->SetAnchors(aMin, aMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
  }

  // A full-size image at a canvas-space rect (centre anchors and pivot).
  engine::UIImage* MakeImage(const std::string& name, engine::Node* parent, engine::Vec2 pos, engine::Vec2 size) {
    auto* r = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return r->node()->AddComponent<engine::UIImage>();
  }

  engine::UISystem& ui() { return world.Service<engine::UISystem>(); }

  engine::World world;
};

}  // namespace uitest
