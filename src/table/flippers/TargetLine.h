#pragma once
// The aiming line of slow motion: laid from the ball along the direction of the coming
// shot, drawn just under the ball, and parked off the table when not in use. Also holds
// the aiming rule that points a shot from a flipper's side of the table.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TargetLine : public engine::Component {
 public:
  // Where the line waits while no shot is being aimed: above the visible table.
  static constexpr engine::Vec3 kParked{0, 20, 0};

  // The turn about z (degrees) that points the line's up axis along d: the unsigned angle
  // from (0, 1, 0) to d, negative when d leans to the right.
  static float AngleFor(const engine::Vec3& d);

  // Lays the line from the ball along d, or parks it.
  void Lay(const engine::Vec3& from, const engine::Vec3& d);
  void Park();

  void Start() override;
};

// The aimed shot's direction from the ball's side of the table: towards a spot next to
// that side's slope, unless that leans further out than the flipper blade's tangent at the
// ball, which is then followed instead.
struct TargetAim {
  engine::Vec3 direction{0, 0, 0};  // the tangent (unit) when limited, else the raw aim
  bool isAreaLimit = false;

  // ball: the ball's world position; pivot: the hinge point of that side's flipper;
  // slopePoint: that side's slope aiming node; offset: the spot's distance from it toward
  // the middle of the table. The side is the left one when ball.x < 0.
  static TargetAim Compute(const engine::Vec3& ball, const engine::Vec3& pivot, const engine::Vec3& slopePoint,
                           float offset);
};
