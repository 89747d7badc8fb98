/*
 * Turns the model's current style, level and ball into resource paths and makes the table's parts
 * from the templates found there. It also keeps one clipped material per index, and a picture for
 * each level, taken from the player's saved progress or else from the base picture. The pictures
 * load in a chain of routines, each awaiting the next and getting its result through a callback,
 * while a counter feeds the progress ratio. At program start an adapter is registered through
 * which the table code asks this loader for its parts.
 */
#include "content/ObjectLoader.h"

#include <algorithm>

#include "core/Core.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/PaletteStyle.h"
#include "core/ValuesIndication.h"
#include "engine/app/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "table/Level.h"
#include "table/LevelLoading.h"
#include "table/ball/BallController.h"
#include "table/cells/ColorCellGroup.h"
#include "table/flippers/FlipperZone.h"
#include "table/objects/Brick.h"
#include "table/objects/SloppersZone.h"
#include "table/objects/SteamTimer.h"

namespace {

// Null when there is no core or no model. The helpers below then answer with an empty style or
// level and the ball named "ball", so path building goes on and the load simply finds nothing.
Model* CurrentModel() {
  Core* core = Core::Q();
  return core ? core->Model : nullptr;
}
std::string CurrentStyle() {
  Model* m = CurrentModel();
  return m ? m->current_style() : std::string();
}
std::string CurrentLevel() {
  Model* m = CurrentModel();
  return m ? m->current_level() : std::string();
}
std::string CurrentBall() {
  Model* m = CurrentModel();
  return m ? m->current_ball : std::string("ball");
}

// An instance of the template at path, or null. A required template that is missing
// logs through the resources; a root without the wanted component logs here.
template <typename T>
T* MakeInstance(const std::string& path, bool optional) {
  auto& res = engine::Resources::Get();
  auto t = optional ? res.LoadOptional<engine::Template>(path) : res.Load<engine::Template>(path);
  if (!t) return nullptr;
  engine::Node* n = t->Instantiate(nullptr);
  if (!n) return nullptr;
  T* c = n->GetComponent<T>();
  if (!c) {
    engine::LogError(path + ": the template's root has no " + engine::ComponentRegistry::NameOf<T>() + " component");
    // The instance was made without a parent and the caller gets only null, so nobody else could
    // remove it.
    n->Destroy();
  }
  return c;
}

// Accepts a null component or owner, which lets callers pass on the result of MakeInstance
// unchecked. Without an owner the instance stays where it was created.
void AttachReset(engine::Component* c, engine::Node* owner) {
  if (c && owner) Library::SetParentPrototype(c->node(), owner);
}

const ValuesIndication* LevelStates(Model* m, const TypeIndicationValue* type) {
  return m && type ? m->GetValuesIndication(type) : nullptr;
}
// A missing list counts as zero levels, so a style without one is skipped by the load loop rather
// than failing.
int EntryCount(const ValuesIndication* levels) { return levels ? static_cast<int>(levels->listSrtring.size()) : 0; }

}  // namespace

// ---- paths ----

std::string ObjectLoader::PathLevel(const std::string& style, const std::string& level) {
  // For style "wood" and level "7" this gives "styles/wood/levels/LEVEL_7", a resource path
  // without a file extension.
  return "styles/" + style + "/levels/LEVEL_" + level;
}
std::string ObjectLoader::PathClock(const std::string& style) { return "styles/" + style + "/SteamTimer_IOS"; }
std::string ObjectLoader::PathBrick(const std::string& style) { return "styles/" + style + "/Brick"; }
std::string ObjectLoader::PathBrickGlass(const std::string& style) { return "styles/" + style + "/BrickGlass"; }
std::string ObjectLoader::PathSloppers(const std::string& style) { return "styles/" + style + "/Slopes"; }
std::string ObjectLoader::PathFlippers(const std::string& style) { return "styles/" + style + "/Flippers"; }
std::string ObjectLoader::PathBall(const std::string& ball) { return "balls/" + ball; }
std::string ObjectLoader::PathColorCellGroup(const std::string& style, const std::string& level) {
  return "styles/" + style + "/levels_cells/level" + level + "_cells";
}
std::string ObjectLoader::PathBolts(const std::string& style) { return "styles/" + style + "/Blots"; }
std::string ObjectLoader::PathStyle(const std::string& style) { return "styles/" + style + "/style"; }
std::string ObjectLoader::PathBaseProgress(const std::string& style, const std::string& level) {
  return "preview/" + style + "_" + level + "_base";
}
// Unlike the other paths this names a real file in the data folder, extension included, and it is
// read through the file functions instead of the resources.
std::string ObjectLoader::PathSaveProgress(const std::string& style, const std::string& level) {
  return engine::files::DataPath(style + "_" + level + "_progress.png");
}
// Entries count from 0 and level names from 1: entry 0 is "1", entry 19 is "20", entry 20 is
// "boss". Entry 21 would be "22", so "21" never occurs as a name.
std::string ObjectLoader::LevelNameOfEntry(int i) { return i == 20 ? std::string("boss") : std::to_string(i + 1); }

void ObjectLoader::OnSingletonStart() {
  RegisterPaletteStyleLoader();
  // When the model chose its style before the palette loader existed, load it now.
  Core* core = Core::Registered();
  Model* m = core ? core->Model : nullptr;
  if (m && !m->style && !m->current_style().empty()) m->style = PaletteStyle::Load(PathStyle(m->current_style()));
}

// ---- object templates ----

Level* ObjectLoader::GetLevel() { return MakeInstance<Level>(PathLevel(CurrentStyle(), CurrentLevel()), false); }

SteamTimer* ObjectLoader::GetClock(engine::Node* owner) {
  // The clock is loaded as optional, so a style without one gives null and the caller must expect
  // that.
  SteamTimer* s = MakeInstance<SteamTimer>(PathClock(CurrentStyle()), true);
  if (!s) return nullptr;
  AttachReset(s, owner);
  // Set after the attaching, so this scale stands whatever the new parent did to the node.
  s->node()->SetLocalScale({0.366f, 0.366f, 0.366f});
  return s;
}

Brick* ObjectLoader::GetBrick(engine::Node* transform) {
  // The tag on the place node selects the glass template; a null or untagged node gets the plain
  // brick.
  const bool glass = transform && transform->CompareTag(kGlassBrickTag);
  Brick* b = MakeInstance<Brick>(glass ? PathBrickGlass(CurrentStyle()) : PathBrick(CurrentStyle()), false);
  if (!b) return nullptr;
  AttachReset(b, transform);
  b->node()->SetLocalScale({0.4f, 0.4f, 0.4f});
  return b;
}

SloppersZone* ObjectLoader::GetSloppers(engine::Node* owner) {
  SloppersZone* z = MakeInstance<SloppersZone>(PathSloppers(CurrentStyle()), false);
  // Assigned before the null check, so a failed load clears the pointer instead of leaving it on
  // an earlier zone.
  sloppersZone = z;
  if (!z) return nullptr;
  AttachReset(z, owner);
  // Init comes after the attaching, so the zone already sits under its owner when it runs.
  z->Init(owner);
  return z;
}

FlipperZone* ObjectLoader::GetFlippers(engine::Node* owner) {
  FlipperZone* f = MakeInstance<FlipperZone>(PathFlippers(CurrentStyle()), false);
  AttachReset(f, owner);
  return f;
}

BallController* ObjectLoader::GetBall(engine::Node* owner) {
  BallController* b = MakeInstance<BallController>(PathBall(CurrentBall()), false);
  if (b && owner) b->node()->SetParent(owner, true);
  return b;
}

ColorCellGroup* ObjectLoader::GetColorCellGroup(engine::Node* owner) {
  // Optional like the clock: a level without a cells template yields null here.
  ColorCellGroup* g = MakeInstance<ColorCellGroup>(PathColorCellGroup(CurrentStyle(), CurrentLevel()), true);
  AttachReset(g, owner);
  return g;
}

std::vector<std::shared_ptr<engine::Template>> ObjectLoader::GetBolts() {
  return engine::Resources::Get().LoadAll<engine::Template>(PathBolts(CurrentStyle()));
}

// ---- materials ----

std::shared_ptr<Material> ObjectLoader::CachedCopy(std::map<int, std::shared_ptr<Material>>& cache,
                                                   const std::shared_ptr<Material>& base, int index, bool stencil) {
  // Every request for the same index shares one material, so a change made through one holder
  // shows for all of them. An empty entry is treated as missing and filled again.
  if (auto it = cache.find(index); it != cache.end() && it->second) return it->second;
  auto m = Material::CopyOf(base);
  // The index doubles as the clipping group. GetMaterialBolt(3) and GetMaterialStencil(3) are
  // different materials that both carry group 3, which is what ties a bolt to its stencil.
  m->SetInt(Material::kClippingGroup, index);
  if (stencil) m->SetFloat(Material::kShowSprite, 0.0f);
  cache[index] = m;
  return m;
}

std::shared_ptr<Material> ObjectLoader::GetMaterialBolt(int index) {
  return CachedCopy(materialsBolts, materialClippedSprite, index, false);
}
// Same base as GetMaterialBolt but a separate cache, so changing a test material leaves the bolt
// material of that index alone.
std::shared_ptr<Material> ObjectLoader::GetMaterialBoltTest(int index) {
  return CachedCopy(materialsBoltsTest, materialClippedSprite, index, false);
}
std::shared_ptr<Material> ObjectLoader::GetMaterialStencil(int index) {
  return CachedCopy(materialsStencil, materialStencilSprite, index, true);
}
// Drops only the cache's own references. Whoever still holds a material keeps it, while the next
// request for that index makes a new copy.
void ObjectLoader::ClearMaterialBost() {
  materialsBolts.clear();
  materialsBoltsTest.clear();
}
void ObjectLoader::ClearMaterialStencil() { materialsStencil.clear(); }

// ---- progress pictures ----

float ObjectLoader::ProgressRatio() const {
  // Both counts are converted before dividing, since an integer division would stay at 0 until the
  // end: 15 of 60 gives 0.25. The lower bound of 1 covers a call made before the total is known.
  return static_cast<float>(currentInitSpritesLevelProgressItems) /
         static_cast<float>(std::max(1, countInitSpritesLevelProgressItems));
}

std::shared_ptr<engine::Sprite> ObjectLoader::GetSpriteLeveProgress(const std::string& key) const {
  // Null has two meanings here: the key was never stored, or the level was loaded and has no
  // picture.
  auto it = spritesLevelProgress.find(key);
  return it == spritesLevelProgress.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> ObjectLoader::ConvertTextureToSprite(std::shared_ptr<engine::Texture> texture,
                                                                     float PixelsPerUnit, SpriteMeshType) {
  if (!texture) return nullptr;
  auto s = std::make_shared<engine::Sprite>();
  s->texture = texture;
  // The sprite covers the whole texture with its pivot at the zero corner. At 100 pixels per unit,
  // a texture 1080 pixels wide becomes 10.8 units wide. A scale of zero or less is replaced by
  // 100, which avoids a division by zero later.
  s->rect = {0, 0, texture->width(), texture->height()};
  s->pivot = {0.0f, 0.0f};
  s->pixelsPerUnit = PixelsPerUnit > 0 ? PixelsPerUnit : 100.0f;
  s->name = texture->name();
  return s;
}

bool ObjectLoader::SetSpriteLevelProgressByBytes(std::span<const std::uint8_t> bytes, const std::string& style,
                                                 const std::string& level) {
  std::string error;
  // Kept as its JPEG bytes: the pixels are in memory only while the menu uploads them.
  auto texture = engine::DecodeTextureKeepingBytes(bytes, Key(style, level), &error);
  // On undecodable bytes the picture stored before stays in place, and the caller learns of it
  // from the false result.
  if (!texture) {
    engine::LogWarning("progress picture of " + Key(style, level) + " not decoded: " + error);
    return false;
  }
  spritesLevelProgress[Key(style, level)] = ConvertTextureToSprite(texture, 100, SpriteMeshType::Tight);
  return true;
}

void ObjectLoader::SetSpriteLevelProgressByTexture2D(std::shared_ptr<engine::Texture> texture2D,
                                                     const std::string& style, const std::string& level) {
  // A null texture is stored as a null sprite, so it removes the level's former picture, unlike
  // the bytes version above.
  spritesLevelProgress[Key(style, level)] = ConvertTextureToSprite(std::move(texture2D), 100, SpriteMeshType::Tight);
}

engine::RoutineHandle ObjectLoader::StartInitSpritesLevelProgress() {
  // A second start while the first runs would count every picture twice.
  if (!initLoad_.IsRunning()) initLoad_ = StartRoutine(InitSpritesLevelProgress());
  return initLoad_;
}

namespace {
// While the start-up load runs, its frames follow one another without waiting for the
// display: only the loading overlay changes, and it shows at a capped rate.
struct FastFramesWhileLoading {
  FastFramesWhileLoading() { engine::FramePacer::HoldFastFrames(); }
  ~FastFramesWhileLoading() { engine::FramePacer::ReleaseFastFrames(); }
  // A copy would release the fast frames a second time for a single hold, so copying is ruled out.
  FastFramesWhileLoading(const FastFramesWhileLoading&) = delete;
  FastFramesWhileLoading& operator=(const FastFramesWhileLoading&) = delete;
};
}  // namespace

engine::Routine ObjectLoader::InitSpritesLevelProgress() {
  if (isInitSpritesLevelProgressDone) {
    co_await engine::NextFrame();
    co_return;
  }
  // This local lives in the routine's own frame, so the hold lasts across all the waits below and
  // ends when the routine finishes or is destroyed.
  const FastFramesWhileLoading fast;
  Model* m = CurrentModel();
  const TypesIndication* types = m ? &m->data().typesIndication : nullptr;
  // These pointers lead into the model's data and are used over many frames, so the lists must
  // stay alive until all three styles are loaded.
  const ValuesIndication* wood = types ? LevelStates(m, types->INDICATION_LEVELS_STATES_WOOD) : nullptr;
  const ValuesIndication* steam = types ? LevelStates(m, types->INDICATION_LEVELS_STATES_STEAM) : nullptr;
  const ValuesIndication* neon = types ? LevelStates(m, types->INDICATION_LEVELS_STATES_NEON) : nullptr;
  // Never 0, so the shown ratio never divides by zero even with no levels at all.
  countInitSpritesLevelProgressItems = std::max(1, EntryCount(wood) + EntryCount(steam) + EntryCount(neon));

  // The styles load strictly one after another, and the total is set before the first of them so
  // the ratio has its final divisor from the start.
  co_await StartRoutine(InitSpritesLevelProgressBystyle(wood, "wood"));
  co_await StartRoutine(InitSpritesLevelProgressBystyle(steam, "steam"));
  co_await StartRoutine(InitSpritesLevelProgressBystyle(neon, "neon"));

  // Set only after the last style, so a load that was cut short doesn't count as done.
  isInitSpritesLevelProgressDone = true;
  co_await engine::NextFrame();
}

// The style is taken by value because a routine runs on after the call that made it; a reference
// to the temporary made from "wood" could dangle after the first wait. The other routines here
// take their strings by value for the same reason.
engine::Routine ObjectLoader::InitSpritesLevelProgressBystyle(const ValuesIndication* levels, std::string style) {
  const int n = EntryCount(levels);
  for (int i = 0; i < n; ++i) co_await StartRoutine(SpriteToDic(style, LevelNameOfEntry(i)));
  co_await engine::NextFrame();
}

engine::Routine ObjectLoader::SpriteToDic(std::string style, std::string level) {
  std::shared_ptr<engine::Sprite> result;
  co_await StartRoutine(
      TryLoadingSaveProgress(style, level, [&result](std::shared_ptr<engine::Sprite> s) { result = std::move(s); }));
  // The player's saved picture wins, and the base picture is looked up only when there is none or
  // it could not be decoded. The callbacks may write to the local result because this routine
  // stays suspended until the awaited one has ended.
  if (!result)
    co_await StartRoutine(
        LoadingBaseProgress(style, level, [&result](std::shared_ptr<engine::Sprite> s) { result = std::move(s); }));
  // A null result is stored and counted too. Otherwise levels without any picture would keep the
  // ratio from reaching 1.
  spritesLevelProgress[Key(style, level)] = result;
  ++currentInitSpritesLevelProgressItems;
}

engine::Routine ObjectLoader::TryLoadingSaveProgress(std::string style, std::string level, SpriteCallback callback) {
  std::shared_ptr<engine::Sprite> sprite;
  co_await StartRoutine(LoadNewSprite(
      PathSaveProgress(style, level), [&sprite](std::shared_ptr<engine::Sprite> s) { sprite = std::move(s); }, 100,
      SpriteMeshType::Tight));
  // The callback runs even when there is no saved picture, with null as the signal to try the base
  // one.
  if (callback) callback(sprite);
  co_await engine::NextFrame();
}

engine::Routine ObjectLoader::LoadingBaseProgress(std::string style, std::string level, SpriteCallback callback) {
  engine::EnsureSpriteLoader();
  // A level without a base picture is allowed: its button shows none.
  auto sprite = engine::Resources::Get().LoadOptional<engine::Sprite>(PathBaseProgress(style, level));
  if (callback) callback(sprite);
  co_await engine::NextFrame();
}

engine::Routine ObjectLoader::LoadNewSprite(std::string FilePath, SpriteCallback callback, float PixelsPerUnit,
                                            SpriteMeshType spriteType) {
  std::shared_ptr<engine::Sprite> sprite;
  // A missing file is the normal case for a level not yet begun, so it yields null without a
  // warning.
  if (engine::files::Exists(FilePath)) {
    std::shared_ptr<engine::Texture> texture;
    co_await StartRoutine(
        LoadTexture(FilePath, [&texture](std::shared_ptr<engine::Texture> t) { texture = std::move(t); }));
    if (texture) sprite = ConvertTextureToSprite(texture, PixelsPerUnit, spriteType);
  }
  // Called exactly once on every path, after the texture step and before the extra frame, so the
  // waiting routine has its result when it resumes.
  if (callback) callback(sprite);
  co_await engine::NextFrame();
}

engine::Routine ObjectLoader::LoadTexture(std::string FilePath, TextureCallback callback) {
  std::shared_ptr<engine::Texture> texture;
  if (engine::files::Exists(FilePath)) {
    // A file that exists but cannot be read ends as a null texture, just like a missing one; only
    // a failed decode is logged here.
    if (auto bytes = engine::files::ReadBytes(FilePath)) {
      std::string error;
      texture = engine::DecodeTextureKeepingBytes(*bytes, FilePath, &error);
      // A damaged picture counts as no picture, so the level falls back to its base one.
      if (!texture) engine::LogWarning(FilePath + ": not a picture (" + error + "), ignored");
    }
  }
  if (callback) callback(texture);
  co_await engine::NextFrame();
}

// The table takes its parts from this loader.
namespace {
// Holds no state of its own: each call looks up the loader at that moment, so this object can be
// registered before any loader exists.
class LoaderParts final : public level_loading::TableParts {
 public:
  Level* GetLevel() override { return ObjectLoader::Q()->GetLevel(); }
  ColorCellGroup* GetColorCellGroup(engine::Node* owner) override {
    return ObjectLoader::Q()->GetColorCellGroup(owner);
  }
  SloppersZone* GetSloppers(engine::Node* owner) override { return ObjectLoader::Q()->GetSloppers(owner); }
  FlipperZone* GetFlippers(engine::Node* owner) override { return ObjectLoader::Q()->GetFlippers(owner); }
  BallController* GetBall(engine::Node* owner) override { return ObjectLoader::Q()->GetBall(owner); }
  Brick* GetBrick(engine::Node* node) override { return ObjectLoader::Q()->GetBrick(node); }
  SteamTimer* GetClock(engine::Node* owner) override { return ObjectLoader::Q()->GetClock(owner); }
  void ClearMaterials() override {
    // Clearing has nothing to do when no loader is registered. Both kinds are dropped together, so
    // bolts and stencils of the next table get new copies.
    if (ObjectLoader* loader = ObjectLoader::Registered()) {
      loader->ClearMaterialStencil();
      loader->ClearMaterialBost();
    }
  }
  std::vector<std::shared_ptr<engine::Template>> GetBolts() override {
    ObjectLoader* loader = ObjectLoader::Q();
    // Without a loader the table gets an empty list, and null from the two material calls below.
    return loader ? loader->GetBolts() : std::vector<std::shared_ptr<engine::Template>>{};
  }
  std::shared_ptr<Material> GetMaterialBolt(int id) override {
    ObjectLoader* loader = ObjectLoader::Q();
    return loader ? loader->GetMaterialBolt(id) : nullptr;
  }
  std::shared_ptr<Material> GetMaterialStencil(int id) override {
    ObjectLoader* loader = ObjectLoader::Q();
    return loader ? loader->GetMaterialStencil(id) : nullptr;
  }
};

// The initializer runs during program start-up and exists for its side effect; the flag's value is
// not needed. The adapter is a function-local static, so the pointer given to SetParts stays valid
// until the program shuts down.
[[maybe_unused]] const bool kTablePartsLinked = [] {
  static LoaderParts parts;
  level_loading::SetParts(&parts);
  return true;
}();
}  // namespace
