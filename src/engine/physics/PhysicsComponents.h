#pragma once
// Makes the physics components known to object templates ("Rigidbody2D",
// "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D", "EdgeCollider2D",
// "HingeJoint2D") and lets Resources load PhysicsMaterial2D files. Call once at start-up.
namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
