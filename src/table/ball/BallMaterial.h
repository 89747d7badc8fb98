#pragma once
// The look of one ball skin: the colours and optional surface picture of its shaded
// sphere (an unlit front view of the ball, which the view lays on the sphere). Loaded from "balls_materials/Ball_<n>"
// ({"baseColor": "#EEEEF2", "patternColor": [0.5, 0.5, 0.7], "pattern": "balls_skins/Ball_1", "superColor":
// "#FFD84C"}); the ball applies a fresh copy to its view whenever the chosen skin changes, which also clears the paint
// on it.
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class BallView;
class Resources;
class Texture;
}  // namespace engine

struct BallMaterial {
  engine::Color baseColor{0.92f, 0.92f, 0.95f, 1};
  engine::Color patternColor{0.55f, 0.58f, 0.68f, 1};
  std::shared_ptr<engine::Texture> pattern;
  engine::Color superColor{1.0f, 0.85f, 0.3f, 1};

  // Puts this look on the view with every paint slot empty.
  void ApplyTo(engine::BallView& view) const;
};

// Lets Resources load BallMaterial records from JSON.
void RegisterBallMaterialLoader(engine::Resources& resources);
// The same for the shared Resources, once per run.
void UseBallMaterialLoader();
