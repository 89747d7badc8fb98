#pragma once
// What a component is told when one of its node's solid colliders starts touching another
// (Component::OnCollisionEnter2D). Seen from the receiving side: `collider`, `node` and
// `rigidbody` are the other party, `ownCollider` and `ownRigidbody` the receiver's own.
//
// Directions: `normal` is the contact normal pointing from the other collider towards the
// own one (a ball landing on a floor is told (0, 1); the floor is told (0, -1)), so
// -normal pushes the other party away. `relativeVelocity` is the other party's velocity
// minus the own one at the first contact point just before the hit, spin included;
// `relativeSpeed` is its length.
#include "engine/core/Math.h"

namespace engine {

class Node;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point{0, 0};      // world position
  Vec2 normal{0, 0};     // same direction as Collision2D::normal
  float separation = 0;  // negative when the shapes overlap
};

struct Collision2D {
  Node* node = nullptr;               // the other collider's node
  Collider2D* collider = nullptr;     // the other collider
  Rigidbody2D* rigidbody = nullptr;   // the other collider's body; null for a static collider
  Collider2D* ownCollider = nullptr;  // the receiver's collider that was hit
  Rigidbody2D* ownRigidbody = nullptr;

  Vec2 point{0, 0};   // first contact point, world
  Vec2 normal{0, 0};  // first contact normal, from the other collider towards the own one
  Vec2 relativeVelocity{0, 0};
  float relativeSpeed = 0;

  int contactCount = 0;  // 1 or 2
  ContactPoint2D contacts[2];
};

}  // namespace engine
