#pragma once
// How the table gets its parts: the templates of the current style, level and ball by
// their resource paths, attached where the table asks for them. The resource loader
// owns these paths; the table goes through this one seam so that it can be built
// wherever the loader lives.
#include <string>
#include <vector>

namespace engine {
class Node;
}
class BallController;
class Brick;
class ColorCellGroup;
class FlipperZone;
class Level;
class SloppersZone;
class SteamTimer;

namespace level_loading {

// The current style's table for the current level, instantiated without a parent; null
// (with one line naming the path) when the template or its Level is missing.
Level* GetLevel();
// The level's cell group attached under owner, or null when the level has none.
ColorCellGroup* GetColorCellGroup(engine::Node* owner);
SloppersZone* GetSloppers(engine::Node* owner);
FlipperZone* GetFlippers(engine::Node* owner);
// The current ball skin, parented under owner keeping its world pose.
BallController* GetBall(engine::Node* owner);
Brick* GetBrick(engine::Node* node);
// The style's steam timer under owner at scale 0.366, or null for styles without one.
SteamTimer* GetClock(engine::Node* owner);
// Empties the clipping and stencil material caches (a new table starts fresh).
void ClearMaterials();

}  // namespace level_loading
