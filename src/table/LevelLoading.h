#pragma once
// How the table gets its parts: the templates of the current style, level and ball by
// their resource paths, attached where the table asks for them, and the looks of its
// masked paint. The resource loader, which sits above the table and owns these paths,
// installs itself as the source when it is linked in; without a source the table gets
// no parts (null, empty).
#include <memory>
#include <vector>

namespace engine {
class Node;
class Template;
}  // namespace engine
class BallController;
class Brick;
class ColorCellGroup;
class FlipperZone;
class Level;
struct Material;
class SloppersZone;
class SteamTimer;

namespace level_loading {

class TableParts {
 public:
  virtual ~TableParts() = default;
  virtual Level* GetLevel() = 0;
  virtual ColorCellGroup* GetColorCellGroup(engine::Node* owner) = 0;
  virtual SloppersZone* GetSloppers(engine::Node* owner) = 0;
  virtual FlipperZone* GetFlippers(engine::Node* owner) = 0;
  virtual BallController* GetBall(engine::Node* owner) = 0;
  virtual Brick* GetBrick(engine::Node* node) = 0;
  virtual SteamTimer* GetClock(engine::Node* owner) = 0;
  virtual void ClearMaterials() = 0;
  virtual std::vector<std::shared_ptr<engine::Template>> GetBolts() = 0;
  virtual std::shared_ptr<Material> GetMaterialBolt(int id) = 0;
  virtual std::shared_ptr<Material> GetMaterialStencil(int id) = 0;
};

// The source of the parts (null: none).
void SetParts(TableParts* parts);
TableParts* Parts();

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
