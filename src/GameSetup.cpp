#include "GameSetup.h"

#include "core/Core.h"
#include "engine/app/App.h"
#include "engine/app/SampleScene.h"
#include "services/AdMob.h"
#include "services/Analytics.h"
#include "sound/SoundManager.h"

namespace {

// The objects that live through every scene: start-up and the model, the sound
// player, advertising and analytics. Each keeps itself across scene loads.
void StartProcessObjects(engine::World& world) {
  Core::Q()->Init();
  world.CreateWith<SoundManager>("SoundManager");
  world.CreateWith<AdMob>("AdMob");
  world.CreateWith<Analytics>("Analytics");
}

}  // namespace

bool SetUpGame(engine::App& app) {
  engine::World& world = app.world();
  engine::BuildSampleScene(world);
  StartProcessObjects(world);
  return true;
}
