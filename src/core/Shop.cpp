/*
 * Decides what a shop press offers and carries out the purchases, while balances and ball or level
 * states stay in the Model and its ValuesIndication objects. Offers test the balance through
 * Covers, which pays nothing; purchases go through Pay, which must succeed before a ball or level
 * is marked. An offer and its purchase are separate calls, so the purchase tests the balance anew.
 * The level functions map the button name to an index and act on the value of the current style.
 */
#include "core/Shop.h"

#include <charconv>

#include "core/DataGameDefines.h"
#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"

namespace shop {

namespace {

ValuesIndication* Balls(Model& m) { return m.GetValuesIndication(m.data().typesIndication.INDICATION_BALLS); }

// Pays `price` in coins or crystals; nothing is paid for a negative price.
bool Pay(Model& m, bool crystals, int price) {
  if (price < 0) return false;
  return crystals ? m.TryUseCrystal(price) : m.TryUseCoin(price);
}

// Uses the same currency choice and the same refusal of negative prices as Pay, so an offer and
// the later payment agree as long as the balance has not changed.
bool Covers(const Model& m, bool crystals, int price) {
  if (price < 0) return false;
  return crystals ? m.CheckUseCrystal(price) : m.CheckUseCoin(price);
}

}  // namespace

std::optional<int> NumberOf(std::string_view name) {
  if (name.empty()) return std::nullopt;
  int v = 0;
  const char* end = name.data() + name.size();
  auto [p, ec] = std::from_chars(name.data(), end, v);
  // The whole name must be digits, with at most a leading minus: "12a" stops at 'a' before the
  // end, and a number too large for int sets ec. Both give nothing.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

Offer PressBall(Model& m, int index) {
  const DataGameDefines& d = m.data();
  const TypesScreens& s = d.typesScreens;
  const TypesWindows& w = d.typesWindows;
  ValuesIndication* balls = Balls(m);
  if (!balls || !balls->HasValueList(std::string(), index)) return {};
  const std::string state = balls->GetString(index);
  const int price = balls->GetInt(index);
  if (state == "coin") {
    if (Covers(m, false, price)) return {s.SCREEN_WINDOW_UNLOCK_BALL, w.WINDOW_UNLOCK_BALL};
    return {s.SCREEN_NO_COIN, w.WINDOW_NO_COIN};
  }
  if (state == "crystal") {
    if (Covers(m, true, price)) return {s.SCREEN_WINDOW_UNLOCK_BALL, w.WINDOW_UNLOCK_BALL};
    return {s.SCREEN_NO_CRYSTAL, w.WINDOW_NO_CRYSTAL};
  }
  if (state == "reward") {
    // The video starts at the press itself, so the empty offer tells the caller to open no dialog.
    m.ShowRewardVideo(index);
    return {};
  }
  // An empty state marks an owned ball. Pressing the one already selected falls through to the
  // empty offer.
  if (state.empty() && m.SelectedBall() != index) return {s.SCREEN_SELECT_BALL, w.WINDOW_SELECT_BALL};
  return {};
}

bool BuyBall(Model& m, int index) {
  ValuesIndication* balls = Balls(m);
  if (!balls || !balls->HasValueList(std::string(), index)) return false;
  const std::string state = balls->GetString(index);
  // Checked before paying, so an owned ball or one won by videos never costs anything here.
  if (state != "coin" && state != "crystal") return false;
  // The dialog opened only when the balance covered the price; it is paid here, so a
  // balance spent meanwhile never buys the ball.
  if (!Pay(m, state == "crystal", balls->GetInt(index))) return false;
  game_links::AchievementAdd("base_2_buyball", 1);
  // Clearing the state is what makes the ball owned: PressBall then finds it empty and no longer
  // offers a sale.
  balls->SetValue(std::string(), index);
  m.SelectBall(index);
  return true;
}

namespace {

// Picks one of three pairs of values by style name. Another style name gives null, which callers
// have to check.
ValuesIndication* StyleValue(Model& m, bool stars) {
  const TypesIndication& t = m.data().typesIndication;
  const std::string& style = m.current_style();
  if (style == "wood")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_WOOD_STAR : t.INDICATION_LEVELS_STATES_WOOD);
  if (style == "steam")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_STEAM_STAR : t.INDICATION_LEVELS_STATES_STEAM);
  if (style == "neon")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_NEON_STAR : t.INDICATION_LEVELS_STATES_NEON);
  return nullptr;
}

}  // namespace

ValuesIndication* LevelStates(Model& m) { return StyleValue(m, false); }
ValuesIndication* LevelStars(Model& m) { return StyleValue(m, true); }

std::optional<int> LevelIndex(std::string_view levelButton) {
  if (levelButton == "boss") return 20;
  std::optional<int> n = NumberOf(levelButton);
  // The range check also drops negative numbers that NumberOf accepts. "1" becomes 0 and "20"
  // becomes 19, while "0" and "21" give nothing, so index 20 is left to the boss alone.
  if (!n || *n < 1 || *n > 20) return std::nullopt;
  return *n - 1;
}

bool CanUnlockLevel(Model& m, std::string_view levelButton) {
  if (!LevelIndex(levelButton)) return false;
  const bool boss = levelButton == "boss";
  return Covers(m, boss, m.data().PriceOpenLevel(m.current_style(), boss));
}

bool UnlockLevel(Model& m, std::string_view levelButton) {
  std::optional<int> index = LevelIndex(levelButton);
  ValuesIndication* states = LevelStates(m);
  // Both are checked before Pay, so nothing is charged for a level that could not be marked open.
  if (!index || !states) return false;
  const bool boss = *index == 20;
  if (!Pay(m, boss, m.data().PriceOpenLevel(m.current_style(), boss))) return false;
  game_links::AchievementAdd("daily_5levels", 1);
  states->SetValue(std::string("open"), *index);
  return true;
}

Confirmed Confirm(Model& model, TypeScreen* screen, int ball) {
  const TypesScreens& s = model.data().typesScreens;
  // Screens are compared by identity below; answering null first keeps it from matching a screen
  // record that is itself null.
  if (!screen) return Confirmed::Nothing;
  // The dialog opened only when the balance covered the exchange; it is checked again at
  // the yes, so a balance spent meanwhile never goes below zero.
  if (screen == s.SCREEN_CRYSTAL_TO_COIN) {
    if (!model.CheckUseCrystal(1)) return Confirmed::Refused;
    model.CrystalToCoin();
    return Confirmed::Exchanged;
  }
  if (screen == s.SCREEN_COIN_TO_CRYSTAL) {
    if (!model.CheckUseCoin(1000)) return Confirmed::Refused;
    model.CoinToCrystal();
    return Confirmed::Exchanged;
  }
  if (screen == s.SCREEN_SELECT_BALL) {
    model.SelectBall(ball);
    return Confirmed::BallSelected;
  }
  return Confirmed::Nothing;
}

}  // namespace shop
