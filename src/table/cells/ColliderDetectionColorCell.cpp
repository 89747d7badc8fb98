/*
 * Stores the link back to the cell, which ColorCell::PrepareViews passes in.
 */
#include "table/cells/ColliderDetectionColorCell.h"

#include "table/cells/ColorCell.h"

void ColliderDetectionColorCell::Init(ColorCell* cell) { colorCell = cell; }
