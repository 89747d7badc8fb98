/*
 * Keeps one installed source of table parts and forwards requests to it. While no source is set,
 * the getters give null and ClearMaterials does nothing, so callers must be ready for a null part.
 */
#include "table/LevelLoading.h"

namespace level_loading {

namespace {
TableParts*& Source() {
  // Held as a bare pointer that is not deleted here: the source must stay alive until SetParts
  // replaces it.
  static TableParts* parts = nullptr;
  return parts;
}
}  // namespace

void SetParts(TableParts* parts) { Source() = parts; }
TableParts* Parts() { return Source(); }

Level* GetLevel() { return Parts() ? Parts()->GetLevel() : nullptr; }
ColorCellGroup* GetColorCellGroup(engine::Node* owner) { return Parts() ? Parts()->GetColorCellGroup(owner) : nullptr; }
SloppersZone* GetSloppers(engine::Node* owner) { return Parts() ? Parts()->GetSloppers(owner) : nullptr; }
FlipperZone* GetFlippers(engine::Node* owner) { return Parts() ? Parts()->GetFlippers(owner) : nullptr; }
BallController* GetBall(engine::Node* owner) { return Parts() ? Parts()->GetBall(owner) : nullptr; }
Brick* GetBrick(engine::Node* node) { return Parts() ? Parts()->GetBrick(node) : nullptr; }
SteamTimer* GetClock(engine::Node* owner) { return Parts() ? Parts()->GetClock(owner) : nullptr; }

void ClearMaterials() {
  if (Parts()) Parts()->ClearMaterials();
}

}  // namespace level_loading
