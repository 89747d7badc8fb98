#pragma once
// Base of every component the world pass draws (sprites, lines, particles, the ball
// view). It carries the drawing order and puts itself on the world's draw list while it
// is active and enabled. Subclasses that override OnEnable/OnDisable call the base.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct DrawContext;

class RendererComponent : public Component {
 public:
  // Higher orders are drawn later (on top); equal orders keep creation order.
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // False when there is nothing to draw (no sprite, alpha 0, no points…).
  virtual bool IsVisible() const = 0;
  // Draws with the context's renderer and view.
  virtual void Draw(DrawContext& ctx) = 0;
  // World-space bounds for culling; false when unknown (always drawn).
  virtual bool WorldBounds(Vec2& min, Vec2& max) const {
    (void)min;
    (void)max;
    return false;
  }

 private:
  friend class RenderService;
  int listIndex_ = -1;
};

}  // namespace engine
