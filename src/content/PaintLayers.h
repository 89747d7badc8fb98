#pragma once
// Tells the world's drawing to bake what has settled: the table's static layers under
// the paint become one opaque picture, and the paint drawing orders of the configuration
// record (below and above the table's objects) become baked layer ranges, so a long
// round's strokes cost one picture instead of thousands of vertices.
namespace engine {
class World;
}

void BakePaintLayers(engine::World& world);
