#pragma once
// The table's background: a child of the table scaled by the level scale, showing the
// current style's background picture at the background drawing order. The level's cells
// are attached under it.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine
class Level;

class BackGround : public engine::Component {
 public:
  // Replaces the picture (tools); by default the current style palette's background,
  // else "styles/<style>/sprites/background".
  static inline std::function<std::shared_ptr<engine::Sprite>()> backSprite;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Init(Level* owner);
};
