/*
 * Finds labels in an open dialog by their localization key and gives them a new key with values
 * filled in. NameDialog is the entry that chooses by window type: it reads the ball, level, timer
 * or star data from the model and passes it to the matching helper, or sets the star box directly.
 * Prices go through PriceText, which joins a key with the plural suffix for the number and the
 * language.
 */
#include "gui/DialogTexts.h"

#include <functional>
#include <vector>

#include <cstdlib>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "gui/GuiSupport.h"
#include "gui/shop/GUIBoxStar.h"
#include "gui/shop/GUIBoxStarItem.h"
#include "gui/shop/GUIWindow_Shop.h"
#include "gui/TLabel.h"
#include "gui/TLabelLocalize.h"
#include "gui/WindowGUI.h"

namespace gui {

namespace {

// The labels of a dialog that show one of these keys.
void ForLabels(WindowGUI* dialog, std::initializer_list<const char*> keys, const std::function<void(TLabel*)>& f) {
  if (!dialog) return;
  // A std::function is used because the lambda has to call itself for the children; it captures
  // itself by reference, which holds as the walk ends before this function returns.
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    if (TLabel* l = n->GetComponent<TLabel>())
      for (const char* k : keys)
        if (l->keyLocalization == k) {
          f(l);
          // Stops at the first matching key, so f runs at most once per label.
          break;
        }
    for (const auto& c : n->children()) walk(c.get());
  };
  walk(dialog->node());
}

std::string Localized(const std::string& key) {
  // Without an active localizer the result is an empty string.
  return TLabelLocalize::isActive() ? TLabelLocalize::Instance()->GetTextByKey(key) : std::string();
}

}  // namespace

std::string PluralSuffix(int n, bool russian) {
  if (!russian) return n == 1 ? "_1" : "_5";
  // Russian forms follow the last digit except in the teens: 21 takes "_1" but 11 takes "_5", and
  // 23 takes "_2" but 13 takes "_5".
  const int last = n % 10, lastTwo = n % 100;
  if (last == 1 && lastTwo != 11) return "_1";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "_2";
  return "_5";
}

std::string PriceText(int price, bool crystals) {
  const bool russian = TLabelLocalize::isActive() && TLabelLocalize::Instance()->Language() == ::Language::RU;
  // For example, 5 crystals looks up "price_crystals_5", and 1 coin looks up "price_coins_1".
  const std::string key = std::string(crystals ? "price_crystals" : "price_coins") + PluralSuffix(price, russian);
  return TLabel::Fill(Localized(key), {std::to_string(price)});
}

namespace {

std::string Price(int price, bool crystals) { return PriceText(price, crystals); }

}  // namespace

void NameBallPrice(WindowGUI* dialog, int ballNumber, int price, bool crystals) {
  // The "_item" key is matched as well as the plain one, so a label that already carries it is
  // filled again with the new values.
  ForLabels(dialog, {"window_unlock_ball_text", "window_unlock_ball_text_item"}, [&](TLabel* l) {
    l->Set("window_unlock_ball_text_item", {std::to_string(ballNumber), Price(price, crystals)});
  });
}

void NameBall(WindowGUI* dialog, int ballNumber) {
  ForLabels(dialog, {"window_select_ball_text", "window_select_ball_text_item"},
            [&](TLabel* l) { l->Set("window_select_ball_text_item", {std::to_string(ballNumber)}); });
}

void NameLevelPrice(WindowGUI* dialog, const std::string& level, int price, bool crystals) {
  // The boss sentence takes only the price, while the ordinary one takes the level first and then
  // the price, so the order of the values matters.
  const bool boss = level == "boss";
  ForLabels(dialog, {"window_unlock_level_text", "window_unlock_level_text_item", "window_unlock_boss_text_item"},
            [&](TLabel* l) {
              if (boss) l->Set("window_unlock_boss_text_item", {Price(price, crystals)});
              else l->Set("window_unlock_level_text_item", {level, Price(price, crystals)});
            });
}

void TimeRanOut(WindowGUI* dialog) {
  ForLabels(dialog, {"window_lose_title"}, [](TLabel* l) { l->Set(std::string("window_lose_time_title")); });
  ForLabels(dialog, {"window_lose_text"}, [](TLabel* l) { l->Set(std::string("window_lose_time_text")); });
}

void NameDialog(WindowGUI* dialog, WindowGUI* shop, const std::string& levelButton) {
  Model* m = GameModel();
  DataGameDefines* d = Data();
  if (!dialog || !m || !d) return;
  const TypesWindows& w = d->typesWindows;
  TypeWindow* t = dialog->typeWindow;
  if (t == w.WINDOW_UNLOCK_BALL || t == w.WINDOW_SELECT_BALL) {
    auto* s = dynamic_cast<GUIWindow_Shop*>(shop);
    ValuesIndication* balls = m->GetValuesIndication(d->typesIndication.INDICATION_BALLS);
    // Text that is not a number becomes 0, just like a missing shop, and the range check below
    // then leaves the dialog's text unchanged.
    const int number = s ? std::atoi(s->lastPressedBall.c_str()) : 0;
    if (!balls || number < 1 || number > static_cast<int>(balls->listSrtring.size())) return;
    if (t == w.WINDOW_SELECT_BALL) NameBall(dialog, number);
    else NameBallPrice(dialog, number, balls->GetInt(number - 1), balls->GetString(number - 1) == "crystal");
  } else if (t == w.WINDOW_UNLOCK_LEVEL && !levelButton.empty()) {
    // The same flag selects the boss price and makes the currency crystals; other levels are
    // priced in coins.
    const bool boss = levelButton == "boss";
    NameLevelPrice(dialog, levelButton, d->PriceOpenLevel(m->current_style(), boss), boss);
  } else if (t == w.WINDOW_YOU_LOSE && m->current_style() == "steam" && m->Timer <= 0) {
    TimeRanOut(dialog);
  } else if (t == w.WINDOW_WATCH_REWARDS) {
    // The star box lights a star for each table won with three stars, up to its three.
    int threeStarWins = 0;
    const TypesIndication& k = d->typesIndication;
    for (TypeIndicationValue* type : {k.INDICATION_LEVELS_STATES_WOOD_STAR, k.INDICATION_LEVELS_STATES_STEAM_STAR,
                                      k.INDICATION_LEVELS_STATES_NEON_STAR})
      if (ValuesIndication* stars = m->GetValuesIndication(type))
        for (int v : stars->listInt) threeStarWins += v >= 3 ? 1 : 0;
    if (GUIBoxStar* box = dialog->node()->GetComponentInChildren<GUIBoxStar>()) {
      int lit = 0;
      // Items light from the front of the list: with two wins the first two are on and the rest
      // off. Empty entries are skipped without using up a win.
      for (GUIBoxStarItem* item : box->listGUIBoxStartItems)
        if (item) item->IsStarOn(lit++ < threeStarWins);
    }
  }
}

}  // namespace gui
