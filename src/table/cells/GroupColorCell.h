#pragma once
// Authoring helper: one group of cell prefabs in a cell pool, with its drawing order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}
class ColorCell;

class GroupColorCell : public engine::Component {
 public:
  int _order = 3;
  std::vector<engine::Ref<ColorCell>> Prefabs;

  int Order() const { return _order; }
  void Order(int) {}
  engine::Node* TransformComponent();
  void Init() {}

  void ReadFields(engine::FieldReader& f) override;

 private:
  engine::Ref<engine::Node> transformComponent;
};
