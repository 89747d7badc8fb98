#include "content/PaintLayers.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

void BakePaintLayers(engine::World& world) {
  Core* core = Core::Q();
  if (!core || !core->Data) return;
  const OrdersLayers& o = core->Data->ordersLayers;
  // The table's static layers under the paint (background, decorations, glow, the
  // cells' pictures), the paint under the objects, the paint above them.
  world.Service<engine::RenderService>().bakedOrderRanges = {{o.ORDER_BACKGROUND, o.ORDER_PAINT_START_UNDER - 1},
                                                             {o.ORDER_PAINT_START_UNDER, o.ORDER_PAINT_LIMIT_UNDER},
                                                             {o.ORDER_PAINT_START_UPPER, o.ORDER_PAINT_LIMIT_UPPER}};
}
