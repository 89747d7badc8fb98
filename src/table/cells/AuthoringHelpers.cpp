/*
 * Builds and clears the child nodes that hold colour cell groups, and reads the authored fields of
 * groups and pools. A group made here is both a child node and an entry in listGroupColorCell, so
 * creating and clearing have to deal with both.
 */
#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "table/cells/ColorCell.h"
#include "table/cells/GroupColorCell.h"
#include "table/cells/PoolColorCell.h"

engine::Node* GroupColorCell::TransformComponent() {
  // With no transform set, the first call settles on the component's own node and keeps it.
  if (!transformComponent) transformComponent = node();
  return transformComponent.Get();
}

void GroupColorCell::ReadFields(engine::FieldReader& f) {
  _order = f.Int("_order", _order);
  for (ColorCell* c : f.ComponentRefList<ColorCell>("Prefabs")) Prefabs.emplace_back(c);
}

GroupColorCell* PoolColorCell::CreateNewGroup() {
  engine::Node* child = engine::Node::Create("GroupColorCell", node());
  Library::SetParentPrototype(child, node());
  auto* group = child->AddComponent<GroupColorCell>();
  group->Init();
  listGroupColorCell.emplace_back(group);
  return group;
}

void PoolColorCell::DeleteAllGroup() {
  // The pointers are copied first so the loop does not walk the child list while Destroy works on
  // it.
  std::vector<engine::Node*> children;
  for (const auto& c : node()->children()) children.push_back(c.get());
  for (engine::Node* c : children) c->Destroy();
  // Outside a frame (the authoring tools) the children go at once.
  if (!world().isInFrame()) world().FlushDestroys();
  listGroupColorCell.clear();
}

void PoolColorCell::ReadFields(engine::FieldReader& f) { countGroup = f.Int("countGroup", countGroup); }
