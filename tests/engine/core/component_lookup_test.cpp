// Looking components up by kind: bases find their derived components, unrelated kinds
// find nothing, and the answers stay right however often and in whatever order the
// kinds are asked for (the lookups remember their answer per component type).
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

class Shape : public Component {};
class Circle : public Shape {};
class Square : public Shape {};
class Mover : public Component {};
class Marker {
 public:
  virtual ~Marker() = default;
};
class MarkedCircle : public Circle, public Marker {};

TEST(ComponentLookup, EachKindFindsItsOwnAndItsDerived) {
  World world;
  world.CreateScene("s");
  Node* n = Node::Create("n");
  n->AddComponent<Mover>();
  n->AddComponent<Circle>();
  n->AddComponent<Square>();
  n->AddComponent<MarkedCircle>();
  Node* bare = Node::Create("bare");
  bare->AddComponent<Mover>();
  // Ask several times, interleaved, so remembered answers are used as well as made.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(static_cast<int>(n->GetComponents<Shape>().size()), 3);
    EXPECT_EQ(static_cast<int>(n->GetComponents<Circle>().size()), 2);
    EXPECT_EQ(static_cast<int>(n->GetComponents<Square>().size()), 1);
    EXPECT_EQ(static_cast<int>(n->GetComponents<Mover>().size()), 1);
    EXPECT_EQ(static_cast<int>(n->GetComponents<Marker>().size()), 1);
    EXPECT_EQ(bare->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(bare->GetComponent<Circle>(), nullptr);
    ASSERT_NE(n->GetComponent<Square>(), nullptr);
    EXPECT_NE(dynamic_cast<Square*>(static_cast<Component*>(n->GetComponent<Square>())), nullptr);
  }
  // A derived component found through its base is the same object.
  auto* marked = n->GetComponent<MarkedCircle>();
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(n->GetComponents<Circle>().back(), static_cast<Circle*>(marked));
  EXPECT_EQ(n->GetComponent<Marker>(), static_cast<Marker*>(marked));
}

}  // namespace
