/*
 * Builds the menu scene's node tree in code and hands the pieces to the GUIMenu controller by
 * filling its public fields. RegisterMenuScene gives the scene manager a callback, and
 * BuildMenuScene does the work when that callback runs. The core is initialised first, then come
 * the camera, the root canvas with its layers and last the loading overlay, which is a root node
 * of its own. Top bars and overlay come from templates; if one is missing, that is logged and the
 * build goes on, leaving the matching pointer null.
 */
#include "gui/menu/MenuScene.h"

#include <string>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "gui/GUI_Loader.h"
#include "gui/GUI_TopBox.h"
#include "gui/GameComponents.h"
#include "gui/PortraitColumn.h"
#include "gui/layers/GUI_MANAGER_BASE.h"
#include "gui/layers/GUI_MANAGER_POPUP.h"
#include "gui/layers/PopupLayer.h"
#include "gui/menu/GUIMenu.h"

namespace {

constexpr const char* kLoaderTemplate = "GUI/GUI_Loader";

// An alpha of 0 would give a group that neither reacts to taps nor catches them; with 1, as passed
// throughout here, it does both.
engine::CanvasGroup* Group(engine::Node* n, float alpha) {
  auto* g = n->AddComponent<engine::CanvasGroup>();
  g->alpha = alpha;
  g->interactable = alpha > 0;
  g->blocksRaycasts = alpha > 0;
  return g;
}

// A column of three bands: a fixed band on top, the flexible middle and a fixed band at
// the bottom. Gives the two fixed bands' layout elements and the middle's rect.
struct Bands {
  engine::LayoutElement* top = nullptr;
  engine::RectTransform* middle = nullptr;
  engine::LayoutElement* bottom = nullptr;
};
// The fixed bands ask for a preferred height and the middle takes the rest: in a column 1920 units
// high, about 1920 - 99.13 - 173 = 1647.87 units. The prefix keeps the node names apart if a
// second column is built.
Bands Column(engine::Node* parent, const std::string& prefix) {
  engine::RectTransform* column = Library::CreateStretched(prefix + "column", parent);
  column->node()->AddComponent<PortraitColumn>();
  auto* layout = column->node()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  // Spare height has to go to the middle alone, through its flexibleHeight, or the top and bottom
  // bands would grow too.
  layout->childForceExpandHeight = false;
  Bands b;
  engine::RectTransform* top = Library::CreateStretched(prefix + "top", column->node());
  b.top = top->node()->AddComponent<engine::LayoutElement>();
  b.top->preferredHeight = GUIMenu::kTopBoxBandHeight;
  b.top->flexibleWidth = 1;
  b.middle = Library::CreateStretched(prefix + "middle", column->node());
  auto* grow = b.middle->node()->AddComponent<engine::LayoutElement>();
  grow->flexibleHeight = 1;
  grow->flexibleWidth = 1;
  engine::RectTransform* bottom = Library::CreateStretched(prefix + "ads", column->node());
  b.bottom = bottom->node()->AddComponent<engine::LayoutElement>();
  b.bottom->preferredHeight = 173;
  b.bottom->flexibleWidth = 1;
  return b;
}

// Gives null when the template is missing or its root node has no GUI_TopBox; in the second case
// the instantiated node still stays under the parent.
GUI_TopBox* TopBar(const std::string& style, engine::Node* parent) {
  auto t = engine::Resources::Get().LoadOptional<engine::Template>("GUI/GUI_TopBox_" + style);
  engine::Node* n = t ? engine::Instantiate(t, parent) : nullptr;
  GUI_TopBox* bar = n ? n->GetComponent<GUI_TopBox>() : nullptr;
  if (!bar) engine::LogError("menu: GUI/GUI_TopBox_" + style + " is missing or has no GUI_TopBox");
  return bar;
}

// Unlike TopBar, this passes the result on without a check or a log line.
std::shared_ptr<engine::Sprite> Background(const std::string& style) {
  return engine::Resources::Get().LoadOptional<engine::Sprite>("styles/" + style + "/sprites/background");
}

}  // namespace

GUIMenu* BuildMenuScene(engine::World& world) {
  (void)world;
  engine::EnsureSpriteLoader();
  RegisterGameComponents();
  if (Core* core = Core::Q()) core->Init();
  // Stays null without a core; the overlay's sorting order below then falls back to a constant.
  DataGameDefines* d = Core::Q() ? Core::Q()->Data : nullptr;

  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetTag("MainCamera");
  auto* camera = camNode->AddComponent<engine::Camera>();
  // 10.8 by 19.2 is a 9:16 portrait area.
  camera->fitRect = engine::WorldRect{{0, 0}, {10.8f, 19.2f}};
  camera->backgroundColor = engine::Color(0.05f, 0.05f, 0.07f);

  engine::Node* root = engine::Node::Create("GUIMenu");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->matchWidthOrHeight = 0;
  engine::EnsureRect(root);
  root->AddComponent<PortraitColumn>();  // the scaler follows the height on wide screens
  auto* menu = root->AddComponent<GUIMenu>();

  // The background picture of the style.
  engine::RectTransform* backRect = Library::CreateStretched("back", root);
  menu->back = backRect->node()->AddComponent<engine::UIImage>();
  menu->spriteBack_wood = Background("wood");
  menu->spriteBack_steam = Background("steam");
  menu->spriteBack_neon = Background("neon");
  // The style choice shares wood's sprite, which is also the picture set at the start.
  menu->spriteBack_selectStyle = menu->spriteBack_wood;
  menu->back->sprite = menu->spriteBack_wood;

  // Content between the top-bar band and the banner band.
  Bands content = Column(root, "");
  menu->areaTopBox_menuLevels = content.top;
  menu->areaBottomADS_menuLevels = content.bottom;
  menu->cg_CONTENT = Group(content.middle->node(), 1);
  menu->areaContent_menuLevels = content.middle;
  menu->area_styles_button = Library::CreateStretched("area_styles_button", content.middle->node());
  // The controller's own flag starts out false although the group was just made with alpha 1,
  // hence this call, placed after cg_CONTENT is set.
  menu->IsVisibleContentent(true);

  // Base layer: the three top bars over the whole width, the full-screen window area.
  engine::Node* baseNode = Library::CreateStretched("GUI_MANAGER_BASE", root)->node();
  baseNode->AddComponent<engine::Canvas>();
  Group(baseNode, 1);
  auto* base = baseNode->AddComponent<GUI_MANAGER_BASE>();
  // Made before the top bars, because later siblings draw over earlier ones: the bars stay above a
  // window in this area.
  engine::RectTransform* area = Library::CreateStretched("area", baseNode);
  base->area = area;
  area->node()->AddComponent<PortraitColumn>();
  engine::RectTransform* top = Library::CreateStretched("top", baseNode);
  top->node()->AddComponent<PortraitColumn>();
  base->areaTopBox = top;
  base->areaTopBoxCanvasGroup = Group(top->node(), 1);
  base->top_wood = TopBar("wood", top->node());
  base->top_steam = TopBar("steam", top->node());
  base->top_neon = TopBar("neon", top->node());
  menu->gui_manager_base = base;

  // Dialog layer over a dimmed screen.
  menu->gui_manager_popup = BuildPopupLayer(root);
  menu->gui_manager_popup->area->node()->AddComponent<PortraitColumn>();

  // The loading overlay, over everything and shown while the scene opens.
  auto tmpl = engine::Resources::Get().LoadOptional<engine::Template>(kLoaderTemplate);
  engine::Node* loaderNode = tmpl ? engine::Instantiate(tmpl) : nullptr;
  if (GUI_Loader* loader = loaderNode ? loaderNode->GetComponent<GUI_Loader>() : nullptr) {
    // The overlay is not a child of the root canvas, so its own sorting order must lift it above
    // the dialogs: with the fallback, 1000300 + 1000 = 1001300.
    if (engine::Canvas* c = loaderNode->GetComponent<engine::Canvas>())
      c->sortingOrder = (d ? d->ordersLayers.ORDER_GUI_POPUP : 1000300) + 1000;
    // The start value is set before showing, so that the overlay does not appear with an older
    // one.
    loader->SetStartValue();
    loader->IsShow(true);
    menu->gui_Loader = loader;
  } else {
    engine::LogWarning(std::string("menu: no loading overlay in ") + kLoaderTemplate);
  }
  return menu;
}

// The name is read once, at this call: if the core or its data is not there yet, the scene is
// registered as "Menu" whatever is configured later.
void RegisterMenuScene(engine::World& world) {
  auto& scenes = world.Service<engine::SceneManager>();
  Core* core = Core::Q();
  DataGameDefines* d = core ? core->Data : nullptr;
  const std::string menu = d ? d->STR_NAME_MENU_SCENE : std::string("Menu");
  scenes.RegisterScene(menu, [](engine::World& w) { BuildMenuScene(w); });
}
