#pragma once
// Test helpers for the painted picture and the trail: a fresh data folder and world with
// the game's configuration, cells built by code, blot templates from small JSON
// documents, and a frame clock.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "table/cells/CellComponents.h"
#include "table/cells/CellRandom.h"
#include "table/cells/CellServices.h"
#include "table/cells/ClippingGroup.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/trail/TrailComponents.h"
#include "support/GameWorldTest.h"
#include "support/Stepping.h"

namespace paint_test {

class PaintTest : public test_support::GameWorldTest {
 protected:
  PaintTest() : GameWorldTest("blotball-paint-", "GAME_SCENE") {}
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterCellComponents();
    RegisterTrailComponents();
    if (!engine::ComponentRegistry::Has("SpriteRenderer"))
      engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    cell_random::Seed(7);
    CellServices::boltsSource = [this] { return bolts; };
    CellServices::achievementSink = [this](const std::string& id, float v) { achievements.emplace_back(id, v); };
  }
  void TearDown() override {
    CellServices::boltsSource = nullptr;
    CellServices::achievementSink = nullptr;
    GameWorldTest::TearDown();
  }

  int Score() { return model().GetValuesIndication(data().typesIndication.INDICATION_SCORE)->GetValue(0); }

  // A blot template: a sprite and a Bolt of the given width.
  static std::shared_ptr<engine::Template> BlotTemplate(const std::string& name, float width) {
    nlohmann::json doc = nlohmann::json::parse(R"({"template": {"components": [
        {"type": "SpriteRenderer"}, {"type": "Bolt"}]}})");
    doc["template"]["name"] = name;
    // Index 1 is the Bolt entry, so the order of the components in the literal above matters.
    doc["template"]["components"][1]["width"] = width;
    return engine::Template::FromJson(doc, name + ".json");
  }

  // A cell as the cell templates author it: normal and painted views, a detection node
  // (scaled) with the trigger marker and a placeholder sprite.
  struct CellParts {
    // These pointers own nothing and are valid only while the cell's nodes live.
    ColorCell* cell;
    engine::Node* detection;
    engine::SpriteRenderer* placeholder;
  };
  CellParts MakeCell(engine::Node* parent, engine::Color color, float detectionScale = 1.0f,
                     engine::Vec3 position = {0, 0, 0}) {
    engine::Node* n = engine::Node::Create("cell", parent);
    n->SetLocalPosition(position);
    engine::Node* normal = engine::Node::Create("normal", n);
    normal->AddComponent<engine::SpriteRenderer>();
    engine::Node* action = engine::Node::Create("action", n);
    action->AddComponent<engine::SpriteRenderer>();
    action->SetActive(false);
    engine::Node* detection = engine::Node::Create("detection", n);
    // The scale sits on the detection node, so the placeholder below it inherits it while the two
    // views keep their size.
    detection->SetLocalScale(engine::Vec3(detectionScale));
    auto* marker = detection->AddComponent<ColliderDetectionColorCell>();
    engine::Node* boom = engine::Node::Create("boom", detection);
    auto* placeholder = boom->AddComponent<engine::SpriteRenderer>();
    auto* cell = n->AddComponent<ColorCell>();
    // No frame runs inside MakeCell, so the first tick finds every reference already set.
    cell->viewNormal = normal;
    cell->viewAction = action;
    cell->detectionCollision = marker;
    cell->spriteRendererBoom = placeholder;
    cell->colorSet = color;
    return {cell, detection, placeholder};
  }

  // A mask region for clipped cells.
  ClippingGroup* MakeClippingGroup(engine::Node* parent, int id) {
    engine::Node* n = engine::Node::Create("mask", parent);
    n->AddComponent<engine::SpriteRenderer>();
    auto* g = n->AddComponent<ClippingGroup>();
    g->clippingGroupId = id;
    return g;
  }

  std::vector<std::shared_ptr<engine::Template>> bolts;
  std::vector<std::pair<std::string, float>> achievements;
};

inline bool Near(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-3f) { return glm::length(a - b) < eps; }

}  // namespace paint_test
