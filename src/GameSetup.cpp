#include "GameSetup.h"

#include "content/PaintLayers.h"
#include "core/PaletteStyle.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneLeftovers.h"
#include "gui/GameComponents.h"
#include "gui/menu/MenuBot.h"
#include "gui/menu/MenuScene.h"
#include "gui/ControllerFocus.h"
#include "input/InputComponents.h"
#include "round/GameScene.h"
#include "autopilot/Autopilot.h"
#include "services/AdMob.h"
#include "services/Analytics.h"
#include "sound/SoundManager.h"

namespace {

// The objects that live through every scene: start-up and the model, the sound
// player, advertising and analytics. Each keeps itself across scene loads.
void StartProcessObjects(engine::World& world) {
  RegisterPaletteStyleLoader();  // before the model picks its first style
  Core::Q()->Init();
  BakePaintLayers(world);
  world.CreateWith<SoundManager>("SoundManager");
  world.CreateWith<AdMob>("AdMob");
  world.CreateWith<Analytics>("Analytics");
  world.Service<ControllerFocus>();         // menu focus for game controllers
  world.Service<engine::SceneLeftovers>();  // what a left scene alone drew is let go
}

}  // namespace

bool SetUpGame(engine::App& app) {
  engine::World& world = app.world();
  const engine::AppOptions& o = app.options();
  world.CreateScene("Boot");
  RegisterGameComponents();
  StartProcessObjects(world);
  RegisterMenuScene(world);
  RegisterGameScenes(world);

  if (o.autoplay) {
    const bool oneTable = o.levels <= 0;
    Autopilot* pilot = world.CreateWith<Autopilot>(
        "Autopilot", nullptr, o.seed, [&app](int code) { app.RequestQuit(code); }, oneTable);
    world.DontDestroyOnLoad(pilot->node());
    engine::Ref<Autopilot> ref(pilot);
    auto before = app.afterFrame;
    app.afterFrame = [ref, before](engine::App& a) {
      if (before) before(a);
      if (Autopilot* p = ref.Get()) p->AfterFrame();
    };
    if (o.levels > 0) StartMenuBot(world, o.levels, [&app] { app.RequestQuit(); });
  }
  if (o.makePreviews) return true;  // the picture tool loads its own scene

  Model* model = Core::Q()->Model;
  if (model && !o.style.empty()) model->current_style(o.style);
  if (model && !o.level.empty()) model->current_level(o.level);
  auto& scenes = world.Service<engine::SceneManager>();
  const char* first = (o.style.empty() && o.level.empty()) ? "Menu" : "GAME_SCENE";
  if (!scenes.LoadScene(first)) {
    engine::LogError(std::string("cannot start the scene ") + first);
    return false;
  }
  return true;
}
