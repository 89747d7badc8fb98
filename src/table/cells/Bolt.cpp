/*
 * Reads a blot's width and optional mask; a missing field keeps its present value.
 */
#include "table/cells/Bolt.h"

#include "engine/io/FieldReader.h"
#include "table/cells/ClippingGroup.h"

void Bolt::ReadFields(engine::FieldReader& f) {
  width = f.Float("width", width);
  if (f.Has("clippingGroup")) clippingGroup = f.ComponentRef<ClippingGroup>("clippingGroup");
}
