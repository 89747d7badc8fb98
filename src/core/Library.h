#pragma once
// Small scene helpers used by the table and the GUI: re-parenting with a reset local
// pose, creating a named child that carries one component, and the anchor and pivot
// presets of user-interface rectangles.
#include <string>
#include <type_traits>

#include "core/LayoutPresets.h"
#include "core/Singleton.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"

// A component made by Library::Create: it is given its owner right after creation.
template <typename Owner>
class ICustomComponent {
 public:
  virtual ~ICustomComponent() = default;
  virtual void Init(Owner* owner) = 0;
};

namespace engine {
class RectTransform;
}

namespace Library {

// Both offsets zero: the rectangle fills its anchors.
void SetOffsetZero(engine::RectTransform* rect);
// Anchored position (offsetX, offsetY), then the preset's anchors (BottomStretch keeps
// the anchors as they are).
void SetAnchor(engine::RectTransform* rect, AnchorPresets allign, float offsetX = 0, float offsetY = 0);
void SetPivot(engine::RectTransform* rect, PivotPresets preset);
// A new child of parent with a rectangle that fills it (stretched, offsets zero).
engine::RectTransform* CreateStretched(const std::string& name, engine::Node* parent);

// Makes source a child of target with local position 0, rotation 0 and scale 1.
void SetParentPrototype(engine::Node* source, engine::Node* target);
inline void SetParentPrototype(engine::Component* source, engine::Node* target) {
  if (source) SetParentPrototype(source->node(), target);
}
inline void SetParentPrototype(engine::Node* source, engine::Component* target) {
  SetParentPrototype(source, target ? target->node() : nullptr);
}
inline void SetParentPrototype(engine::Component* source, engine::Component* target) {
  SetParentPrototype(source ? source->node() : nullptr, target ? target->node() : nullptr);
}

// A new child of owner's node named after T, carrying a T, placed at the owner's
// origin; T::Init(owner) runs before it is returned.
template <typename T, typename Owner>
T* Create(Owner* owner) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  engine::Node* parent = nullptr;
  if constexpr (std::is_base_of_v<engine::Component, Owner>) parent = owner ? owner->node() : nullptr;
  else if constexpr (std::is_base_of_v<engine::Node, Owner>) parent = owner;
  engine::Node* n = engine::Node::Create(singleton_detail::TypeName(typeid(T).name()), parent);
  T* c = n->AddComponent<T>();
  SetParentPrototype(n, parent);
  c->Init(owner);
  return c;
}

}  // namespace Library
