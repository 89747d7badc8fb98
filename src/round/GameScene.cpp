/*
 * Puts the game scene together from nodes and wires the parts to the GameManager that runs the
 * round. RegisterGameScenes hands the scene manager a builder, which runs whenever the scene is to
 * be made. BuildGameScene makes the camera first, because the input canvas, the GUI and the
 * loading overlay are all given it, and the GameManager after input and GUI, since it takes
 * pointers to both. GUI and overlay come from templates: a missing GUI is replaced by plain nodes,
 * a missing overlay leaves the loader null.
 */
#include "round/GameScene.h"

#include <memory>
#include <string>

#include "core/Material.h"
#include "core/PaletteStyle.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GUI_Loader.h"
#include "gui/GameComponents.h"
#include "gui/ManagerGUI.h"
#include "gui/layers/GUI_MANAGER_BACKGROUND.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_MAIN.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/layers/PopupLayer.h"
#include "input/InputControl.h"
#include "input/InputControlBuilder.h"
#include "round/GameManager.h"
#include "round/ManagerGUIRound.h"

namespace {

constexpr const char* kLoaderTemplate = "GUI/GUI_Loader";

// An alpha of 0 makes the node invisible but leaves it active, so its components stay in use and
// it can be faded in later.
engine::CanvasGroup* Group(engine::Node* n, float alpha) {
  auto* g = n->AddComponent<engine::CanvasGroup>();
  g->alpha = alpha;
  return g;
}

// A root UI layer drawn over the table through the main camera.
engine::Node* CameraCanvas(const std::string& name, engine::Camera* camera) {
  engine::Node* n = engine::Node::Create(name);
  auto* canvas = n->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  n->AddComponent<engine::CanvasScaler>();
  engine::EnsureRect(n);
  return n;
}

// The GUI controller with its four layers. The heads-up display holds the ball counter,
// the steam time display and the one-touch hint; windows and menu buttons come from
// the GUI loader at Init.
// The authored game-scene GUI; a bare one built here when its template is missing, so
// a round can still be played.
ManagerGUI* BuildManagerGUI(engine::Camera* camera, InputControl* input) {
  // The authored GUI brings its own layers, so just the input controller has to be connected. Null
  // means no template, and the plain one below is built.
  if (ManagerGUI* authored = ManagerGUI::Create(camera)) {
    authored->inputControl = input;
    return authored;
  }
  engine::Node* root = CameraCanvas("ManagerGUI", camera);
  auto* gui = root->AddComponent<ManagerGUI>();
  gui->inputControl = input;

  auto* background = Library::CreateStretched("GUI_MANAGER_BACKGROUND", root)->node();
  background->AddComponent<engine::Canvas>();
  Group(background, 0);
  gui->gui_manager_background = background->AddComponent<GUI_MANAGER_BACKGROUND>();

  auto* mainNode = Library::CreateStretched("GUI_MANAGER_MAIN", root)->node();
  mainNode->AddComponent<engine::Canvas>();
  Group(mainNode, 1);
  auto* main = mainNode->AddComponent<GUI_MANAGER_MAIN>();
  engine::RectTransform* count = Library::CreateStretched("COUNT_BALL", mainNode);
  // The ball counter and the steam display start at alpha 0 inside a layer at alpha 1, so each can
  // be shown without the other.
  main->cg_COUNT_BALL = Group(count->node(), 0);
  main->count_ball_indication = count->node()->AddComponent<engine::Text>();
  main->count_ball_indication->text = "X3";
  main->cg_STEAM_TIMES = Group(Library::CreateStretched("STEAM_TIMES", mainNode)->node(), 0);
  gui->gui_manager_main = main;

  auto* baseNode = Library::CreateStretched("GUI_MANAGER_BASE", root)->node();
  baseNode->AddComponent<engine::Canvas>();
  Group(baseNode, 1);
  auto* base = baseNode->AddComponent<GUI_MANAGER_BASE>();
  base->area = Library::CreateStretched("area", baseNode);
  gui->gui_manager_base = base;

  gui->gui_manager_popup = BuildPopupLayer(root);

  engine::Node* hint = Library::CreateStretched("textOneTap", root)->node();
  // The hint is hidden twice, by alpha 0 and by being inactive; showing it takes both raising the
  // alpha and activating the node.
  Group(hint, 0);
  hint->AddComponent<engine::Text>()->text = "TAP";
  hint->SetActive(false);
  gui->textOneTap = hint;
  return gui;
}

// A missing template and a template without a GUI_Loader end the same way, with a warning and
// null, so users of the loader must expect null.
GUI_Loader* BuildLoader(engine::Camera* camera) {
  auto tmpl = engine::Resources::Get().LoadOptional<engine::Template>(kLoaderTemplate);
  engine::Node* n = tmpl ? engine::Instantiate(tmpl) : nullptr;
  GUI_Loader* loader = n ? n->GetComponent<GUI_Loader>() : nullptr;
  if (!loader) {
    engine::LogWarning(std::string("game scene: no loading overlay in ") + kLoaderTemplate);
    return nullptr;
  }
  loader->SetCamera(camera);
  loader->IsShow(false);
  return loader;
}

}  // namespace

GameManager* BuildGameScene(engine::World& world) {
  (void)world;
  // These registrations run again on each build of the scene, so they have to tolerate being
  // repeated. They come before the GUI and overlay are instantiated from templates.
  RegisterGameComponents();
  RegisterPaletteStyleLoader();
  if (Core* core = Core::Q()) core->Init();

  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetTag("MainCamera");
  auto* camera = camNode->AddComponent<engine::Camera>();
  // 10.8 to 19.2 is 9:16, an upright view.
  camera->fitRect = engine::WorldRect{{0, 0}, {10.8f, 19.2f}};
  camera->backgroundColor = engine::Color(0.05f, 0.05f, 0.07f);

  engine::Node* inputCanvas = CameraCanvas("InputCanvas", camera);
  InputControl* input = BuildInputControl(inputCanvas);
  ManagerGUI* gui = BuildManagerGUI(camera, input);

  engine::Node* managerNode = engine::Node::Create("GameManager");
  auto* manager = managerNode->AddComponent<GameManager>();
  manager->inputControl = input;
  // The GameManager owns this adapter but not the ManagerGUI behind it, which belongs to its node.
  // The adapter turns silent if that node goes first.
  manager->managerGUI = std::make_unique<ManagerGUIRound>(gui);
  manager->gui_camera = camera;
  manager->loader = BuildLoader(camera);
  manager->materialClippedSprite = std::make_shared<Material>();
  manager->materialClippedSprite->name = "ClippedSprite";
  manager->materialStencilSprite = std::make_shared<Material>();
  manager->materialStencilSprite->name = "StencilSprite";
  return manager;
}

GameManager* FindGameManager(engine::World& world) { return world.FindFirst<GameManager>(); }

void RegisterGameScenes(engine::World& world) {
  Core* core = Core::Q();
  // Without a Core or its data the scene is still registered, under the fixed fallback name. The
  // builder drops the GameManager pointer; FindGameManager is the way to get it afterwards.
  DataGameDefines* d = core ? core->Data : nullptr;
  const std::string game = d ? d->STR_NAME_GAME_SCENE : std::string("GAME_SCENE");
  world.Service<engine::SceneManager>().RegisterScene(game, [](engine::World& w) { BuildGameScene(w); });
}
