#pragma once
// What a child tells the layout group above it: its minimum, preferred and flexible
// sizes (negative: not set, the group asks the child's graphic or own layout group
// instead), or that the group should leave it alone (ignoreLayout).
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  void ReadFields(FieldReader& f) override;
};

}  // namespace engine
