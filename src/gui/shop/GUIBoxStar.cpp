/*
 * Fills the list of star items from the box's authored references.
 */
#include "gui/shop/GUIBoxStar.h"

#include "engine/io/FieldReader.h"
#include "gui/shop/GUIBoxStarItem.h"

void GUIBoxStar::ReadFields(engine::FieldReader& f) {
  listGUIBoxStartItems = f.ComponentRefList<GUIBoxStarItem>("listGUIBoxStartItems");
}
