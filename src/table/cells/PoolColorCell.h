#pragma once
// Authoring helper: a pool of cell groups that the authoring tools fill and empty.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GroupColorCell;

class PoolColorCell : public engine::Component {
 public:
  std::vector<engine::Ref<GroupColorCell>> listGroupColorCell;
  int countGroup = 0;

  // A new child "GroupColorCell" at the pool's origin, with its group.
  GroupColorCell* CreateNewGroup();
  // Destroys every child of the pool at once and forgets the groups.
  void DeleteAllGroup();

  void ReadFields(engine::FieldReader& f) override;
};
