/*
 * Forwards the table's requests for parts to the object loader, which does the loading and
 * attaching. Nothing is cached here, so repeated calls reach the loader again.
 */
#include "table/LevelLoading.h"

#include "content/ObjectLoader.h"

namespace level_loading {

Level* GetLevel() { return ObjectLoader::Q()->GetLevel(); }
ColorCellGroup* GetColorCellGroup(engine::Node* owner) { return ObjectLoader::Q()->GetColorCellGroup(owner); }
SloppersZone* GetSloppers(engine::Node* owner) { return ObjectLoader::Q()->GetSloppers(owner); }
FlipperZone* GetFlippers(engine::Node* owner) { return ObjectLoader::Q()->GetFlippers(owner); }
BallController* GetBall(engine::Node* owner) { return ObjectLoader::Q()->GetBall(owner); }
Brick* GetBrick(engine::Node* node) { return ObjectLoader::Q()->GetBrick(node); }
SteamTimer* GetClock(engine::Node* owner) { return ObjectLoader::Q()->GetClock(owner); }

// Asks for the registered loader and tests it, so a table destroyed when there is none simply
// clears nothing.
void ClearMaterials() {
  if (ObjectLoader* loader = ObjectLoader::Registered()) {
    loader->ClearMaterialStencil();
    loader->ClearMaterialBost();
  }
}

}  // namespace level_loading
