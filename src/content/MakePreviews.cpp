/*
 * Builds a one-off scene holding a camera and the picture tool, starts the tool, then runs the
 * app's frame loop until the tool has finished or is gone. A per-frame hook copies the tool's
 * counts into locals, so the summary and the exit code don't depend on the tool outliving the
 * loop. The model's style and level are read before the tool starts and set back once the loop has
 * ended.
 */
#include "content/MakePreviews.h"

#include <memory>
#include <string>

#include "core/PaletteStyle.h"
#include "content/PreviewManifest.h"
#include "content/ScreenShotMaker.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLoader.h"
#include "table/TableComponents.h"

namespace {

constexpr const char* kSceneName = "Previews";

}  // namespace

ScreenShotMaker* StartMakePreviews(engine::World& world, const std::string& folder, const std::string& style,
                                   const std::string& level) {
  RegisterTableComponents();
  RegisterPaletteStyleLoader();
  engine::EnsureSpriteLoader();

  // The builder stays registered after this call: it must not refer to this frame.
  auto made = std::make_shared<engine::Ref<ScreenShotMaker>>();
  auto& scenes = world.Service<engine::SceneManager>();
  // LoadScene gets nothing back from this function, so the new tool is handed over through the
  // shared slot, which is read once the scene is loaded.
  scenes.RegisterScene(kSceneName, [made](engine::World&) {
    engine::Node* camNode = engine::Node::Create("Main Camera");
    camNode->SetTag("MainCamera");
    auto* camera = camNode->AddComponent<engine::Camera>();
    camera->fitRect = engine::WorldRect{{0, 0}, {10.8f, 19.2f}};
    camera->backgroundColor = engine::Color(0.05f, 0.05f, 0.07f);
    *made = engine::Node::Create("ScreenShotMaker")->AddComponent<ScreenShotMaker>();
  });
  if (!scenes.LoadScene(kSceneName) || !*made) {
    engine::LogError("previews: the picture scene could not be built");
    return nullptr;
  }
  // The settings go in before StartProcess, so the tool already has its style, first level and
  // folder when it begins.
  ScreenShotMaker* maker = made->Get();
  maker->style = style;
  maker->levelStart = level;
  maker->outputDir = folder;
  maker->StartProcess();
  return maker;
}

int RunMakePreviews(engine::App& app) {
  engine::World& world = app.world();
  Model* model = GameModel();
  const std::string styleBefore = model ? model->current_style() : std::string();
  const std::string levelBefore = model ? model->current_level() : std::string();

  const std::string folder = engine::files::Join(engine::Resources::Get().root(), "preview");
  engine::Log("previews: writing base pictures into " + folder);
  ScreenShotMaker* started = StartMakePreviews(world, folder);
  if (!started) return 1;
  engine::Ref<ScreenShotMaker> maker(started);
  std::size_t written = 0, skipped = 0;
  // When the tool no longer exists the counts from the last frame stand, instead of falling back
  // to zero.
  const auto tally = [&] {
    if (ScreenShotMaker* m = maker.Get()) {
      written = m->written.size();
      skipped = m->skipped.size();
    }
  };

  // The hook refers to locals of this function, so the former hook must be put back before
  // returning. Until then the former one still runs first in each frame.
  auto before = app.afterFrame;
  app.afterFrame = [&, before](engine::App& a) {
    if (before) before(a);
    tally();
    // A tool that has been destroyed also ends the run; waiting for isFinished alone would then
    // loop forever.
    if (!maker || maker->isFinished) a.RequestQuit();
  };
  const int rc = app.Run();
  app.afterFrame = before;
  // Picks up whatever changed after the last hook call, if the tool is still there.
  tally();

  const bool finished = maker && maker->isFinished;
  if (model) {
    // The tool walks the model through every level; the player's place is put back.
    if (!styleBefore.empty()) model->current_style(styleBefore);
    if (!levelBefore.empty()) model->current_level(levelBefore);
  }
  engine::Log("previews: " + std::to_string(written) + " pictures written, " + std::to_string(skipped) +
              " levels without a table skipped" + (finished ? "" : " (stopped before the end)"));
  if (written == 0) {
    engine::LogError("previews: no picture could be written");
    return 1;
  }
  // Records which table content each picture was made from.
  if (finished && preview_manifest::Write(engine::Resources::Get().root(), folder))
    engine::Log("previews: manifest written to " + engine::files::Join(folder, preview_manifest::kFileName));
  return rc;
}
