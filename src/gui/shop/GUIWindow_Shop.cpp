/*
 * Builds the shop's item list from the model's ball states and keeps the items in step with them.
 * Init first repairs unfinished video rewards, then GenerateItems instantiates one item per ball,
 * wires its press event and subscribes to the ball states and to the ball in use. Both
 * subscriptions lead to UpdateItems, which redraws the whole list. Position i in
 * listButtonShopVirt stands for ball i in the model, while that item's Name is i + 1. OnDestroy
 * ends the subscriptions.
 */
#include "gui/shop/GUIWindow_Shop.h"

#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"
#include "gui/shop/GUIShopItemVirt.h"

void GUIWindow_Shop::Init() {
  ItemGUI::Init();
  Model* m = gui::GameModel();
  if (!m) return;
  // A video reward cut off while the shop was last open: give the ball back its video
  // count, or hand it over when no video is left to watch.
  if (ValuesIndication* balls = m->GetValuesIndication(m->data().typesIndication.INDICATION_BALLS)) {
    // Has to come before GenerateItems, so that no item is built for a ball still marked as
    // watching a video. A ball with 2 videos left, for example, goes back to "reward".
    for (int i = 0; i < static_cast<int>(balls->listSrtring.size()); ++i)
      if (balls->GetString(i) == "process_reward")
        balls->SetValue(std::string(balls->GetInt(i) > 0 ? "reward" : ""), i);
  }
  m->isProcessBallReward = false;
  GenerateItems();
}

void GUIWindow_Shop::GenerateItems() {
  Model* m = gui::GameModel();
  // The items are built once per opening; a second call would double them.
  if (!m || !listButtonShopVirt.empty()) return;
  const TypesIndication& types = m->data().typesIndication;
  ValuesIndication* balls = m->GetValuesIndication(types.INDICATION_BALLS);
  if (!balls) return;
  if (!rectTransformPageShopVirt) {
    engine::LogError("GUI: the shop window has no page for its items (rectTransformPageShopVirt)");
    return;
  }
  auto tpl = engine::Resources::Get().Load<engine::Template>(kItemResource);
  if (!tpl) return;
  for (int n = 1; n <= static_cast<int>(balls->listInt.size()); ++n) {
    engine::Node* node = engine::Instantiate(tpl, nullptr);
    // Stopping here, rather than skipping one ball, keeps item i matched to ball i. The items made
    // so far are still initialised and wired below.
    if (!node) break;
    GUIShopItemVirt* item = node->GetComponent<GUIShopItemVirt>();
    if (!item) {
      engine::LogError(std::string("GUI: ") + kItemResource + " has no shop item component");
      node->Destroy();
      break;
    }
    Library::SetParentPrototype(node, rectTransformPageShopVirt->node());
    item->Name = std::to_string(n);
    listButtonShopVirt.push_back(item);
    listButtonCustomNews.push_back(item);
  }
  for (ButtonCustomNew* b : listButtonCustomNews) {
    b->Init();
    // Remembered before the press travels on, so the dialog it opens can name the ball.
    engine::Ref<GUIWindow_Shop> self(this);
    // The handler holds a Ref, not a bare pointer, so a press that arrives after the window is
    // gone finds null and records nothing.
    b->eventPressed.Subscribe([self](ButtonCustomNew* pressed) {
      if (GUIWindow_Shop* shop = self.Get()) shop->lastPressedBall = pressed->Name;
    });
    b->eventPressed.Subscribe(static_cast<WindowGUI*>(this), &WindowGUI::EventPressedButton);
    b->IsVisible(true);
  }
  // Reached only when every early return above was passed; OnDestroy relies on it to know whether
  // there are subscriptions to end.
  subscribed_ = true;
  m->SetListerIndicationValue(types.INDICATION_BALLS, this, &GUIWindow_Shop::UpdateBallsState);
  // A selection changes only the ball in use; the frame and the done mark follow it.
  if (ValuesIndication* cur = m->GetValuesIndication(types.INDICATION_BALL_CURRENT))
    cur->eventUpdateIndication.Subscribe(this, &GUIWindow_Shop::UpdateCurrentBall);
}

void GUIWindow_Shop::UpdateBallsState(ValuesIndication* v) { UpdateItems(v); }

// The argument carries the index of the ball in use, not the ball states, so the states are
// fetched from the model for the redraw.
void GUIWindow_Shop::UpdateCurrentBall(ValuesIndication*) {
  Model* m = gui::GameModel();
  if (m) UpdateItems(m->GetValuesIndication(m->data().typesIndication.INDICATION_BALLS));
}

std::shared_ptr<engine::Sprite> GUIWindow_Shop::BallSprite(int index) const {
  Model* m = gui::GameModel();
  return m ? m->GetSpriteBall(index) : nullptr;
}

void GUIWindow_Shop::UpdateItems(ValuesIndication* v) {
  Model* m = gui::GameModel();
  if (!v || !m) return;
  ValuesIndication* curValue = m->GetValuesIndication(m->data().typesIndication.INDICATION_BALL_CURRENT);
  // Zero-based, and 0 when the model has no such value: a cur of 2 marks the item named "3".
  const int cur = curValue ? curValue->GetInt(0) : 0;
  // The shorter list sets the limit: 5 states with 3 built items draw 3, and neither list is read
  // past its end.
  const int count = std::min(static_cast<int>(v->listSrtring.size()), static_cast<int>(listButtonShopVirt.size()));
  for (int i = 0; i < count; ++i) {
    GUIShopItemVirt* item = listButtonShopVirt[i];
    if (!item) continue;
    item->SetAvatar(BallSprite(i));
    item->Show(v->GetString(i), v->GetInt(i), i == cur);
  }
}

void GUIWindow_Shop::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  gui::StopListening(this, {&TypesIndication::INDICATION_BALLS, &TypesIndication::INDICATION_BALL_CURRENT});
}

void GUIWindow_Shop::ReadFields(engine::FieldReader& f) {
  ReadWindowFields(f);
  rectTransformPageShopVirt = f.ComponentRef<engine::RectTransform>("rectTransformPageShopVirt");
}
