/*
 * Builds the level menu over several frames and keeps its buttons in step with the model's level
 * states. Start launches InitNewRefactoring, which gets the tables from TakeStyle, subscribes to
 * state changes and makes a button for each offered level, while a separate routine sets each
 * picture a frame later. Later changes arrive in UpdateLevelsButtons, and both paths draw through
 * ApplyLook. The two button lists hold the same pointers and must change together. Because the
 * menu can go away during a wait, the routines test isStartDestroy when they resume.
 */
#include "gui/levels/MenuLevels.h"

#include <algorithm>

#include "content/ObjectLoader.h"
#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GUIIconStateThree.h"
#include "gui/GuiSupport.h"
#include "gui/levels/ButtonSelectLevel.h"

namespace {

constexpr int kLevelEntries = 21;  // "1".."20" and the boss
// Entries 0 to 19 are the numbered levels, so level 7 is entry 6, and entry 20 is the boss.
constexpr int kBossIndex = 20;

// A level in some other state gets no button when the menu is built and is passed over in later
// redraws.
bool Offered(const std::string& state) { return state == "open" || state == "close"; }

void Show(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// Marks are only ever switched on; the earned star is drawn over the empty one.
void Mark(engine::UIImage* image) { gui::SetDrawn(image, true); }

}  // namespace

void MenuLevels::Start() { StartRoutine(InitNewRefactoring()); }

// Chooses the tables by the model's current style and refreshes the unlock prices on the way. On
// false the outputs must not be used. On true the stars table can still be null, so callers then
// count 0 stars.
bool MenuLevels::TakeStyle(ValuesIndication** states, ValuesIndication** stars) {
  Model* m = gui::GameModel();
  DataGameDefines* d = gui::Data();
  if (!m || !d) return false;
  const TypesIndication& t = d->typesIndication;
  const std::string& s = m->current_style();
  TypeIndicationValue* stateType = nullptr;
  TypeIndicationValue* starType = nullptr;
  if (s == "wood") {
    stateType = t.INDICATION_LEVELS_STATES_WOOD;
    starType = t.INDICATION_LEVELS_STATES_WOOD_STAR;
  } else if (s == "steam") {
    stateType = t.INDICATION_LEVELS_STATES_STEAM;
    starType = t.INDICATION_LEVELS_STATES_STEAM_STAR;
  } else if (s == "neon") {
    stateType = t.INDICATION_LEVELS_STATES_NEON;
    starType = t.INDICATION_LEVELS_STATES_NEON_STAR;
  } else {
    engine::LogError("level menu: unknown style '" + s + "'; no level buttons are made");
    return false;
  }
  *states = m->GetValuesIndication(stateType);
  *stars = m->GetValuesIndication(starType);
  if (!*states) return false;
  price_unblock_level = d->PriceOpenLevel(s, false);
  price_unblock_level_boss = d->PriceOpenLevel(s, true);
  style_ = s;
  // Only the first type is kept: the listener is registered under it and has to be removed under
  // the same one, even if the style has changed since.
  if (!subscribed_) subscribed_ = stateType;
  return true;
}

engine::Routine MenuLevels::InitNewRefactoring() {
  co_await engine::NextFrame();
  ValuesIndication* states = nullptr;
  ValuesIndication* stars = nullptr;
  if (isStartDestroy || !TakeStyle(&states, &stars)) co_return;
  // Tells the listener at once; with no buttons made yet that redraw does nothing.
  if (Model* m = gui::GameModel()) m->SetListerIndicationValue(subscribed_, this, &MenuLevels::UpdateLevelsButtons);
  co_await engine::NextFrame();

  for (int i = 0; i < kBossIndex; ++i) {
    if (isStartDestroy) co_return;
    const std::string state = states->GetString(i);
    if (Offered(state)) {
      const std::string name = std::to_string(i + 1);
      if (ButtonSelectLevel* b = MakeButton(name, i)) {
        StartRoutine(SetButtonImageProgress(b, style_, name));
        SetButtonCustomNew(b, state, stars ? stars->GetInt(i) : 0);
      }
    }
    // The wait stands outside the test, so a level without a button takes a frame too, and the
    // boss comes after twenty of them.
    co_await engine::NextFrame();
  }
  if (isStartDestroy) co_return;
  const std::string bossState = states->GetString(kBossIndex);
  if (Offered(bossState)) {
    if (ButtonSelectLevel* b = MakeButton("boss", kBossIndex)) {
      StartRoutine(SetButtonImageProgress(b, style_, "boss"));
      SetButtonCustomNew(b, bossState, stars ? stars->GetInt(kBossIndex) : 0);
    }
  }
  // Presses are connected only after the last button is made, so eventPressedButton never fires
  // from a half-built menu.
  for (ButtonCustomNew* b : listButtonCustomNews) {
    if (!b) continue;
    b->Init();
    b->eventPressed.Subscribe(this, &MenuLevels::EventPressedButton);
    b->IsVisible(true);
  }
  built_ = true;
}

ButtonSelectLevel* MenuLevels::MakeButton(const std::string& name, int index) {
  const std::string path = kButtonTemplatePrefix + style_;
  auto t = engine::Resources::Get().LoadOptional<engine::Template>(path);
  engine::Node* n = t ? t->Instantiate(nullptr) : nullptr;
  ButtonSelectLevel* b = n ? n->GetComponent<ButtonSelectLevel>() : nullptr;
  if (!b) {
    // The node was made without a parent, so it is destroyed here instead of being left behind.
    // The caller skips this level and goes on with the next.
    if (n) n->Destroy();
    engine::LogError("level menu: " + path + " is missing or has no ButtonSelectLevel");
    return nullptr;
  }
  // Without an authored nodeContent the buttons hang directly under the menu's own node.
  Library::SetParentPrototype(n, nodeContent ? nodeContent : node());
  b->Name = name;
  b->indexLevel = index;
  // The boss button carries its caption instead of a number.
  if (b->buttonLabel) b->buttonLabel->text = index == kBossIndex ? std::string() : name;
  b->eventDestroy.Subscribe(this, &MenuLevels::ButtonDestroyed);
  listButtonSelectLevels.push_back(b);
  listButtonCustomNews.push_back(b);
  return b;
}

void MenuLevels::ButtonDestroyed(ButtonCustomNew* button) {
  // A button destroyed before the menu leaves the lists; the menu never reaches it again.
  auto& a = listButtonCustomNews;
  a.erase(std::remove(a.begin(), a.end(), button), a.end());
  auto& b = listButtonSelectLevels;
  // The cast holds because MakeButton is the only place that subscribes this handler, and it does
  // so on a ButtonSelectLevel.
  b.erase(std::remove(b.begin(), b.end(), static_cast<ButtonSelectLevel*>(button)), b.end());
}

// Style and level are taken by value because the coroutine outlives the caller's loop variables; a
// reference to the loop's name would dangle after the wait.
engine::Routine MenuLevels::SetButtonImageProgress(ButtonCustomNew* buttonCustomNew, std::string style,
                                                   std::string level) {
  std::shared_ptr<engine::Sprite> sprite;
  if (ObjectLoader* loader = ObjectLoader::Q()) sprite = loader->GetSpriteLeveProgress(ObjectLoader::Key(style, level));
  co_await engine::NextFrame();
  // The button may have gone with the menu in the meantime.
  if (isStartDestroy) co_return;
  // The pointer is only compared here, not followed. ButtonDestroyed takes a dead button out of
  // the list, so a miss means the button is gone.
  if (std::find(listButtonCustomNews.begin(), listButtonCustomNews.end(), buttonCustomNew) ==
      listButtonCustomNews.end())
    co_return;
  if (engine::UIImage* image = buttonCustomNew->Image) {
    image->sprite = sprite;
    image->color = engine::Color::White();
    // A level with no picture at all shows its empty back, not a white fill.
    gui::SetDrawn(image, sprite != nullptr);
  }
}

void MenuLevels::EventPressedButton(ButtonCustomNew* button) {
  if (!isStartDestroy) eventPressedButton.Invoke(button);
}

// The early returns give three looks: a locked button with its price, an open boss with its
// caption, and an open level with its stars. A button without an icon entry skips the frame and
// back pictures but gets the rest.
void MenuLevels::ApplyLook(ButtonSelectLevel* item, const std::string& level_state, int count_star, bool isBoss) {
  if (!item) return;
  if (level_state != "open" && level_state != "close") return;
  GUIIconStateThree* icon = item->listGUIIconStateThree.empty() ? nullptr : item->listGUIIconStateThree.front();
  const bool locked = level_state == "close";
  gui::SetDrawn(item->imageLock, locked);
  Show(item->countItemsStar, !locked);
  if (icon) {
    gui::SetDrawn(icon->back_indication, true);
    gui::SetDrawn(icon->backBlackHalf, locked);
    gui::SetDrawn(icon->frame_on, !locked);
    gui::SetDrawn(icon->frame_off, locked);
  }
  if (locked) {
    Show(item->boxPrice, !isBoss);
    Show(item->boxPriceCrystal, isBoss);
    if (!isBoss && item->boxPriceTextPrice) item->boxPriceTextPrice->text = std::to_string(price_unblock_level);
    if (isBoss && item->boxPriceTextPriceCrystal)
      item->boxPriceTextPriceCrystal->text = std::to_string(price_unblock_level_boss);
    return;
  }
  Show(item->boxPrice, false);
  Show(item->boxPriceCrystal, false);
  if (isBoss) {
    Show(item->textBoss, true);
    return;
  }
  // A count of 2 draws two earned stars and one empty one; a count outside 0 to 3 switches nothing
  // on.
  switch (count_star) {
    case 0:
      Mark(item->star1_off);
      Mark(item->star2_off);
      Mark(item->star3_off);
      break;
    case 1:
      Mark(item->star1_on);
      Mark(item->star2_off);
      Mark(item->star3_off);
      break;
    case 2:
      Mark(item->star1_on);
      Mark(item->star2_on);
      Mark(item->star3_off);
      break;
    case 3:
      Mark(item->star1_on);
      Mark(item->star2_on);
      Mark(item->star3_on);
      break;
    default: break;
  }
}

void MenuLevels::SetButtonCustomNew(ButtonSelectLevel* item, const std::string& level_state, int count_star) {
  // The boss is told by its name here and by its index in UpdateLevelsButtons. The two agree
  // because MakeButton is given "boss" together with kBossIndex.
  ApplyLook(item, level_state, count_star, item && item->Name == "boss");
}

void MenuLevels::UpdateLevelsButtons(ValuesIndication* valuesIndication) {
  if (isStartDestroy || listButtonSelectLevels.size() < 3 || !valuesIndication) return;
  ValuesIndication* states = nullptr;
  ValuesIndication* stars = nullptr;
  // Called for the star table and fresh prices; the states drawn below come from the table passed
  // in.
  if (!TakeStyle(&states, &stars)) return;
  // Each button redraws from its own level's entry (the levels left out by "close_dev1"
  // have no button, so button k is the k-th offered level), and the boss button is the
  // one of the boss entry: with the boss not offered the last button is level 20.
  for (ButtonSelectLevel* b : listButtonSelectLevels) {
    if (!b || b->indexLevel < 0 || b->indexLevel >= kLevelEntries) continue;
    const std::string state = valuesIndication->GetString(b->indexLevel);
    if (!Offered(state)) continue;
    ApplyLook(b, state, stars ? stars->GetInt(b->indexLevel) : 0, b->indexLevel == kBossIndex);
  }
}

void MenuLevels::OnDestroy() {
  if (subscribed_) {
    if (Model* m = gui::LiveModel()) m->SetListerIndicationValueRemove(subscribed_, this);
    subscribed_ = nullptr;
  }
  // Buttons still listed may outlive the menu, so both events are released; otherwise a later
  // press or destruction would call into a menu that no longer exists.
  for (ButtonCustomNew* b : listButtonCustomNews) {
    if (!b) continue;
    b->eventPressed.UnsubscribeOwner(this);
    b->eventDestroy.UnsubscribeOwner(this);
  }
}

void MenuLevels::ReadFields(engine::FieldReader& f) { nodeContent = f.NodeRef("nodeContent"); }
