#pragma once
// What the painted picture needs from the rest of the game, in one place: the style's
// blot templates, the clipping and stencil looks of masked blots, and the achievement
// a painted cell advances. Each entry has a default that goes to the game's own
// services; tests replace them with their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class SpriteRenderer;
class Template;
}  // namespace engine

struct CellServices {
  using BoltsSource = std::function<std::vector<std::shared_ptr<engine::Template>>()>;
  using AchievementSink = std::function<void(const std::string& id, float value)>;

  // Every blot template of the current style ("styles/<style>/Blots").
  static std::vector<std::shared_ptr<engine::Template>> GetBolts();
  // A blot sprite drawn only inside the masks of group id.
  static void ApplyBoltMaterial(engine::SpriteRenderer* sprite, int id);
  // The node's sprite becomes the (invisible) stencil of group id.
  static void ApplyStencilMaterial(engine::Node* maskNode, int id);
  // Advances an achievement by value.
  static void AddAchievementLevel(const std::string& id, float value);

  // Replacements (null: the default).
  static inline BoltsSource boltsSource;
  static inline AchievementSink achievementSink;
};
