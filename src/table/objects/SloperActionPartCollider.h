#pragma once
// The collider of a slope's kicking part: reports every solid contact to its slope.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace engine {
class BoxCollider2D;
}

class SloperActionPartCollider : public engine::Component {
 public:
  engine::Event<const engine::Collision2D&> eventEnter;
  // The part's collider; the box collider on the same node when not set.
  engine::Ref<engine::BoxCollider2D> boxCollider;

  void Off();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void FindCollider();
};
