#pragma once
// A trigger zone that tells its listeners when the ball enters it and when the ball leaves
// it. Bridges put four of them at their ends; the table watches the one over the flippers.
// A ball touching the zone with several colliders counts once: entry with the first,
// exit with the last.
#include <cstdint>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider2D;
}

class DetectionZone : public engine::Component {
 public:
  // true: a ball entered the zone; false: a ball left it.
  engine::Event<bool> eventDetection;

  // A ball is inside the zone now.
  bool isBallInside() const { return !inside_.empty(); }

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  std::set<std::uint64_t> inside_;  // the ball colliders overlapping the zone
};
