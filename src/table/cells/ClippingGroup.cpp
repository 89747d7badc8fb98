/*
 * Turns an authored group id into the id used for the stencil and, on the first SetMask call,
 * applies that stencil to the group's node if there is one.
 */
#include "table/cells/ClippingGroup.h"

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "table/cells/CellServices.h"

int ClippingGroup::RemapId(int id) {
  switch (id) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 6;
    default: return id;
  }
}

void ClippingGroup::SetMask() {
  if (isSetMask) return;
  isSetMask = true;
  clippingGroupId = RemapId(clippingGroupId);
  if (node()) CellServices::ApplyStencilMaterial(node(), clippingGroupId);
}

void ClippingGroup::ReadFields(engine::FieldReader& f) { clippingGroupId = f.Int("clippingGroupId", clippingGroupId); }
