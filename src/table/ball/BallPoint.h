#pragma once
// The ball's start point on the table, with a marker that fades in while the ball waits
// there. Created by the table as its child.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class BallPoint : public engine::Component {
 public:
  float OFFSET_POINT_BALL = -1.419f;
  float SCALE_VIEW_SPRITE = 0.155f;
  engine::Ref<engine::SpriteRenderer> spriteRendererView;
  bool isShow = false;

  // Places the point under its owner and makes the (invisible) marker with the current
  // style's start-point picture.
  void Init(engine::Component* owner);
  void Init(engine::Node* owner);

  bool IsShow() const { return isShow; }
  // Fades the marker in or out.
  void IsShow(bool value);
};
