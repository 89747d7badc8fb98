#include "GameSetup.h"

#include "engine/app/App.h"
#include "engine/app/SampleScene.h"

bool SetUpGame(engine::App& app) {
  engine::BuildSampleScene(app.world());
  return true;
}
