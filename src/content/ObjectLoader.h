#pragma once
// The one place that turns the current style, level and ball into object templates
// loaded by resource path, and that keeps the progress picture of every level shown on
// the level-select buttons. Lives across both scenes (reached through Q), so pictures
// loaded once in the menu stay available and the game scene can replace one after a
// win. It also hands out shared material copies for the table's clipping and stencil
// effects, made from two base materials the game scene gives it.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Material.h"
#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "table/LevelLoading.h"  // the table's parts this loader makes

namespace engine {
class Texture;
}  // namespace engine
class ValuesIndication;

// The mesh kinds a sprite made from a picture may use (kept for the callers' sake; the
// engine draws every sprite as a quad).
enum class SpriteMeshType { FullRect, Tight };

class ObjectLoader : public Singleton<ObjectLoader> {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using TextureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

  // ---- materials ----
  std::shared_ptr<Material> materialClippedSprite;
  std::shared_ptr<Material> materialStencilSprite;
  std::map<int, std::shared_ptr<Material>> materialsBoltsTest;
  std::map<int, std::shared_ptr<Material>> materialsBolts;
  std::map<int, std::shared_ptr<Material>> materialsStencil;

  // ---- progress pictures ----
  std::map<std::string, std::shared_ptr<engine::Sprite>> spritesLevelProgress;
  bool isInitSpritesLevelProgressDone = false;
  int countInitSpritesLevelProgressItems = 1;
  int currentInitSpritesLevelProgressItems = 0;

  // The last slopes object made by GetSloppers.
  engine::Ref<SloppersZone> sloppersZone;

  // ---- resource paths of the current style, level and ball ----
  static std::string PathLevel(const std::string& style, const std::string& level);
  static std::string PathClock(const std::string& style);
  static std::string PathBrick(const std::string& style);
  // The glass brick, loaded onto brick nodes tagged kGlassBrickTag.
  static std::string PathBrickGlass(const std::string& style);
  static constexpr const char* kGlassBrickTag = "GlassBrick";
  static std::string PathSloppers(const std::string& style);
  static std::string PathFlippers(const std::string& style);
  static std::string PathBall(const std::string& ball);
  static std::string PathColorCellGroup(const std::string& style, const std::string& level);
  static std::string PathBolts(const std::string& style);
  static std::string PathStyle(const std::string& style);
  static std::string PathBaseProgress(const std::string& style, const std::string& level);
  // The saved picture of a won level in the persistent data folder.
  static std::string PathSaveProgress(const std::string& style, const std::string& level);
  static std::string Key(const std::string& style, const std::string& level) { return style + "_" + level; }
  // The level name of entry i of a style's level list: "1".."20", and "boss" for i = 20.
  static std::string LevelNameOfEntry(int i);

  // ---- object templates (instances belong to the caller) ----
  // A missing template that must exist logs one line and gives null.
  Level* GetLevel();
  SteamTimer* GetClock(engine::Node* owner);  // null when the style has none
  Brick* GetBrick(engine::Node* transform);
  SloppersZone* GetSloppers(engine::Node* owner);
  FlipperZone* GetFlippers(engine::Node* owner);
  BallController* GetBall(engine::Node* owner);
  ColorCellGroup* GetColorCellGroup(engine::Node* owner);  // null when the level has none
  std::vector<std::shared_ptr<engine::Template>> GetBolts();

  // ---- materials ----
  std::shared_ptr<Material> GetMaterialBolt(int index);
  std::shared_ptr<Material> GetMaterialBoltTest(int index);
  std::shared_ptr<Material> GetMaterialStencil(int index);
  void ClearMaterialBost();
  void ClearMaterialStencil();

  // ---- progress pictures ----
  // Fills spritesLevelProgress for every level of every style, one picture per few
  // frames. Run once by the menu; later runs finish at once.
  engine::Routine InitSpritesLevelProgress();
  // Starts the load on this loader, or hands back the load already running.
  engine::RoutineHandle StartInitSpritesLevelProgress();
  // Pictures fetched so far over pictures to fetch (0 before the counts are known).
  float ProgressRatio() const;

  // The picture stored under key (style + "_" + level); null when there is none.
  std::shared_ptr<engine::Sprite> GetSpriteLeveProgress(const std::string& key) const;
  // Decodes PNG or JPEG bytes and stores the picture under the level's key; bytes that
  // are not a picture change nothing (false).
  bool SetSpriteLevelProgressByBytes(std::span<const std::uint8_t> bytes, const std::string& style,
                                     const std::string& level);
  void SetSpriteLevelProgressByTexture2D(std::shared_ptr<engine::Texture> texture2D, const std::string& style,
                                         const std::string& level);
  // The whole texture as a sprite with its pivot at the bottom-left corner.
  static std::shared_ptr<engine::Sprite> ConvertTextureToSprite(std::shared_ptr<engine::Texture> texture,
                                                                float PixelsPerUnit = 100,
                                                                SpriteMeshType spriteType = SpriteMeshType::Tight);

  engine::Routine InitSpritesLevelProgressBystyle(const ValuesIndication* levels, std::string style);
  engine::Routine SpriteToDic(std::string style, std::string level);
  engine::Routine TryLoadingSaveProgress(std::string style, std::string level, SpriteCallback callback);
  engine::Routine LoadingBaseProgress(std::string style, std::string level, SpriteCallback callback);
  engine::Routine LoadNewSprite(std::string FilePath, SpriteCallback callback, float PixelsPerUnit = 100,
                                SpriteMeshType spriteType = SpriteMeshType::Tight);
  engine::Routine LoadTexture(std::string FilePath, TextureCallback callback);

 protected:
  void OnSingletonStart() override;

 private:
  std::shared_ptr<Material> CachedCopy(std::map<int, std::shared_ptr<Material>>& cache,
                                       const std::shared_ptr<Material>& base, int index, bool stencil);
  engine::RoutineHandle initLoad_;
};
