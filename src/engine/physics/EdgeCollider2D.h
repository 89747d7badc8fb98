#pragma once
// A wall made of line segments through `points` (node coordinates, offset added), open or
// closed into a loop. Walls have no inside: points are never "in" them and they weigh
// nothing on a body.
//
// Two-sided (the default) walls stop things from both sides; they are made of separate
// segments, so a fast ball sliding along one can catch on the joints. One-sided walls are
// one smooth chain that stops things only on the right-hand side of each segment when
// walking from one point to the next: wind a closed outer wall clockwise to keep the ball
// inside it, counter-clockwise to keep it out.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool loop() const { return loop_; }
  void SetLoop(bool closed);
  bool twoSided() const { return twoSided_; }
  void SetTwoSided(bool on);

 protected:
  void CollectShapes(LocalShapes& out) const override;
  void ReadShapeFields(FieldReader& f) override;  // points, loop, twoSided

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool loop_ = false;
  bool twoSided_ = true;
};

}  // namespace engine
