/*
 * Holds the state of play and changes it through setters that also write persisted values, raise
 * events and play effects. Persisted values are found by type through Value, which gives null
 * while indication is unset, and the methods here test for that. Style has to be initialised
 * before level, because the level is read from the slot of index_current_style. Update runs the
 * clocks: countdown, play time and boosts move only during a round, the coin video cooldown
 * outside it too. Each rewarded video flow begins with a Show call and ends with a result call
 * that settles the stored values.
 */
#include "core/Model.h"

#include <cmath>
#include <cstdio>

#include "core/DataGameDefines.h"
#include "core/DateTimeBinary.h"
#include "core/GameLinks.h"
#include "core/IInputStateSink.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

namespace {

const char* const kBoss = "boss";

// Parses a whole decimal number; nothing for anything else.
std::optional<int> ParseInt(const std::string& s) {
  // Nine digits is the longest text that fits an int whatever its digits (999999999), so the sum
  // below cannot overflow. Signs and spaces are refused too, hence the result is never negative.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

Model::Model(DataGameDefines& data) : data_(&data) {
  num_labels[0] = "K";
  num_labels[1] = "M";
  num_labels[2] = "B";
  num_labels[3] = "T";
  // Slots 4 to 29 get doubled letters from "aa" to "zz": i = 2 puts "cc" in slot 6.
  for (int i = 0; i < 26; ++i) num_labels[4 + i] = std::string(2, static_cast<char>('a' + i));
  nowBinary = [] { return datetime_binary::Now(); };
}

// ---- persisted values ----

ValuesIndication* Model::Value(const TypeIndicationValue* type) const {
  return indication ? indication->GetValuesIndication(type) : nullptr;
}

ValuesIndication* Model::GetValuesIndication(const TypeIndicationValue* t) const { return Value(t); }

engine::SubscriptionId Model::SetListerIndicationValue(const TypeIndicationValue* t,
                                                       std::function<void(ValuesIndication*)> cb) {
  ValuesIndication* v = Value(t);
  // Without the value nothing is subscribed and 0 is returned.
  if (!v) return 0;
  const engine::SubscriptionId id = v->eventUpdateIndication.Subscribe(std::move(cb));
  // Told after subscribing, so that the new callback also receives the present state.
  v->EventUpdateIndication();
  return id;
}

void Model::SetListerIndicationValueRemove(const TypeIndicationValue* t, engine::SubscriptionId id) {
  if (ValuesIndication* v = Value(t)) v->eventUpdateIndication.Unsubscribe(id);
}

void Model::SetListerIndicationValueRemove(const TypeIndicationValue* t, const void* owner) {
  if (ValuesIndication* v = Value(t)) v->eventUpdateIndication.UnsubscribeOwner(owner);
}

ValuesIndication* Model::Cached(ValuesIndication*& slot, TypeIndicationValue* TypesIndication::*value) {
  // A failed lookup is not remembered, so a call made before indication is set simply tries again
  // later. A found pointer is kept for good, which means the live value set must not be rebuilt
  // while the model is in use.
  if (!slot) slot = Value(data_->typesIndication.*value);
  return slot;
}
ValuesIndication* Model::Progress() { return Cached(progress_, &TypesIndication::INDICATION_PROGRESS); }
ValuesIndication* Model::TIMER_ADS() { return Cached(timerAds_, &TypesIndication::INDICATION_TIMER_ADS); }
ValuesIndication* Model::valueLeftBoost() { return Cached(leftBoost_, &TypesIndication::INDICATION_BOOST_LEFT); }
ValuesIndication* Model::valueRightBoost() { return Cached(rightBoost_, &TypesIndication::INDICATION_BOOST_RIGHT); }

// ---- style and level ----

int Model::GetCurrentIndexStyle() {
  ValuesIndication* p = Progress();
  if (!p) return -1;
  // The first marked style wins if several are marked; -1 means that none is, or that the progress
  // value does not exist.
  for (int s = 0; s < static_cast<int>(p->listBool.size()); ++s)
    if (p->listBool[s]) return s;
  return -1;
}

int Model::GetCurrentIndexLevel() {
  ValuesIndication* p = Progress();
  // Progress keeps one zero-based level index per style, in the slot of the style. A stored 4
  // gives level 5, and a missing value gives level 1.
  return (p ? p->GetValue(0, index_current_style) : 0) + 1;
}

TypeStyle* Model::GetCurrentStyle() {
  index_current_style = GetCurrentIndexStyle();
  TypeStyle* s = data_->styleList.At(index_current_style);
  if (!s && !data_->styleList.styleList.empty()) {
    // No stored style is marked current (damaged data): play the first style and mark
    // it, so the level reached there is stored under it and found at the next start.
    index_current_style = 0;
    s = data_->styleList.At(0);
    if (ValuesIndication* p = Progress()) p->SetValue(true, 0);
  }
  return s;
}

void Model::InitCurrentStyle() {
  // The fields are filled directly because the stored mark is the source here; the current_style
  // setter would write it back. Without a style the name is empty, and LoadPalette then drops the
  // palette.
  Typestyle = GetCurrentStyle();
  current_style_ = Typestyle ? Typestyle->_text : std::string();
  LoadPalette(current_style_);
}

// The index counts from 0 and the level from 1: 0 gives "1", 19 gives "20" and 20 gives "boss".
// Only the field is set, so a damaged index stays stored until the current_level setter replaces
// it.
void Model::InitCurrentLevel() {
  const int level = GetCurrentIndexLevel();
  // A stored level index outside 0..20 is damaged data: start from level 1.
  if (level < 1 || level > 21) current_level_ = "1";
  else current_level_ = level == 21 ? std::string(kBoss) : std::to_string(level);
}

void Model::current_style(const std::string& name) {
  if (name == current_style_) return;
  int found = -1;
  const auto& list = data_->styleList.styleList;
  for (int s = 0; s < static_cast<int>(list.size()); ++s)
    if (list[s]->_text == name) found = s;
  // The name is checked before anything changes, so an unknown one leaves style, mark and palette
  // as they were.
  if (found < 0) {
    engine::LogWarning("unknown style \"" + name + "\" ignored");
    return;
  }
  current_style_ = name;
  ValuesIndication* p = Progress();
  // The old mark has to go before the new one is set. GetCurrentIndexStyle takes the first mark it
  // meets, so on a change from style 0 to 2 a mark left at 0 would still be the one found.
  if (p) p->SetValue(false, GetCurrentIndexStyle());
  for (int s = 0; s < static_cast<int>(list.size()); ++s) {
    if (list[s]->_text != name) continue;
    Typestyle = list[s];
    index_current_style = s;
    if (p) p->SetValue(true, s);
  }
  LoadPalette(name);
}

void Model::current_level(const std::string& level) {
  const std::string value = level == "21" ? std::string(kBoss) : level;
  // Stays -1 for a name that is not a level. "7" becomes 6, and "boss", also accepted as "21",
  // becomes 20.
  int index = -1;
  if (value == kBoss) index = 20;
  else if (auto n = ParseInt(value); n && *n >= 1 && *n <= 20) index = *n - 1;
  if (index < 0) {
    engine::LogWarning("unknown level \"" + level + "\" ignored");
    return;
  }
  current_level_ = value;
  // The level is stored under the style marked in Progress, so each style keeps its own.
  if (ValuesIndication* p = Progress()) p->SetValue(index, GetCurrentIndexStyle());
}

bool Model::NextLevel() {
  // Another turn is taken only to skip a held-back neon level. Each turn raises the level by one,
  // and at 20 the boss is set without looking at its state, so the loop ends there at the latest.
  for (;;) {
    if (current_level_ == kBoss) return true;
    auto n = ParseInt(current_level_);
    if (!n) return true;  // not a level number: back to the menu
    if (*n >= 20) {
      current_level("boss");
      return false;
    }
    current_level(std::to_string(*n + 1));
    if (current_style_ == "neon") {
      ValuesIndication* states = Value(data_->typesIndication.INDICATION_LEVELS_STATES_NEON);
      // The states count from 0, so slot *n belongs to the level just set, *n + 1. Coming from
      // "4", the level is now "5" and slot 4 is read; if it is held back, the next turn moves on
      // to "6".
      if (states && states->GetValue(std::string(), *n) == "close_dev1") continue;
    }
    return false;
  }
}

void Model::LoadPalette(const std::string& name) {
  if (name.empty()) {
    style.reset();
    return;
  }
  // The old palette is replaced even when no loader is set; style is then null.
  style = paletteLoader ? paletteLoader("styles/" + name + "/style") : nullptr;
}

// ---- screens ----

void Model::typeScreenCurrent(TypeScreen* screen) {
  IInputStateSink* sink = nullptr;
  if (engine::Component* c = inputControl.Get()) sink = dynamic_cast<IInputStateSink*>(c);
  if (sink) {
    const auto& s = data_->typesScreens;
    if (screen == s.SCREEN_GAMEPLAY) sink->SetInputState(TypeStateInput::PlayGame);
    else if (screen == s.SCREEN_GAMEMENU) sink->SetInputState(TypeStateInput::StartBall);
    else sink->SetInputState(TypeStateInput::None);
  }
  // Repeats are dropped only here, after the input state was applied. An input controller that was
  // replaced while the screen stayed the same therefore still gets the right state.
  if (screen == typeScreenCurrent_) return;
  // Both fields are up to date before the event, so a subscriber can read where the game came from
  // in lastScreen.
  lastScreen = typeScreenCurrent_;
  typeScreenCurrent_ = screen;
  eventUpdateScreen.Invoke(screen);
}

// ---- economy ----

int Model::Coin() const {
  ValuesIndication* v = Value(data_->typesIndication.INDICATION_COIN);
  return v ? v->GetValue(0) : 0;
}

// The balance is not tested here, as TrySpend does. Only gains count towards the achievement, and
// zero plays the same effect as a spend.
void Model::Coin(int value) {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_COIN)) v->ChangeValue(value);
  if (value > 0) game_links::AchievementAdd("daily_3000coins", static_cast<float>(value));
  game_links::PlayEffect(value > 0 ? "cash" : "coinln");
}

int Model::Crystal() const {
  ValuesIndication* v = Value(data_->typesIndication.INDICATION_CRYSTAL);
  return v ? v->GetValue(0) : 0;
}

void Model::Crystal(int value) {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_CRYSTAL)) v->ChangeValue(value);
  game_links::PlayEffect(value > 0 ? "cristal" : "coinln2");
}

bool Model::CheckUseCoin(int value) const { return Coin() >= value; }

bool Model::TrySpend(const TypeIndicationValue* currency, int value, const char* effect) {
  ValuesIndication* v = Value(currency);
  // Test and withdrawal use the same value object, and a missing one counts as not enough. A
  // balance equal to the price is enough: 50 of 50 leaves 0.
  if (!v || v->GetValue(0) < value) return false;
  v->ChangeValue(-value);
  game_links::PlayEffect(effect);
  return true;
}

bool Model::TryUseCoin(int value) { return TrySpend(data_->typesIndication.INDICATION_COIN, value, "coinln"); }

bool Model::CheckUseCrystal(int value) const { return Crystal() >= value; }

bool Model::TryUseCrystal(int value) { return TrySpend(data_->typesIndication.INDICATION_CRYSTAL, value, "coinln2"); }

// One crystal is exchanged for 1000 coins, and CoinToCrystal is the reverse. Neither tests the
// balance; checking it first, here with CheckUseCrystal(1), is up to the caller.
void Model::CrystalToCoin() {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_COIN)) v->ChangeValue(1000);
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_CRYSTAL)) v->ChangeValue(-1);
}

void Model::CoinToCrystal() {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_COIN)) v->ChangeValue(-1000);
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_CRYSTAL)) v->ChangeValue(1);
}

void Model::AddToScoreGamePoint(int point) {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_SCORE)) v->ChangeValue(point);
}

void Model::ScoreToCoin() {
  ValuesIndication* v = Value(data_->typesIndication.INDICATION_SCORE);
  // Read once, before ResetScore, so that coins and achievement get the same number.
  const int score = v ? v->GetValue(0) : 0;
  Coin(score);
  game_links::AchievementSet("base_9_takescore", static_cast<float>(score));
  ResetScore();
}

void Model::ResetScore() {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_SCORE)) v->RecoveryValue(0, 0);
}

std::string Model::GetNumLabel(double num) const {
  if (num < 1000) return Format("%.0f", num);
  // Finds the first power of a thousand above num and prints num in units of the power below it.
  // For 1500 that is k = 2 with limit 1000000, giving 1.50 and label 0, "K". The last k is 30, so
  // numbers from 10^90 on use the exponent form.
  for (int k = 1; k - 1 < static_cast<int>(num_labels.size()); ++k) {
    const double limit = std::pow(10.0, 3.0 * k);
    if (num < limit && k >= 2) return Format("%.2f", num * 1000.0 / limit) + num_labels[k - 2];
  }
  return Format("%.2G", num);
}

// ---- balls ----

void Model::SelectBall(int index) {
  if (ValuesIndication* v = Value(data_->typesIndication.INDICATION_BALL_CURRENT)) v->SetValue(index);
}

std::string Model::SpriteBallPath(int index) { return "balls_textures/Ball_" + std::to_string(index + 1); }

std::shared_ptr<engine::Sprite> Model::GetSpriteBall(int index) const {
  return engine::Resources::Get().Load<engine::Sprite>(SpriteBallPath(index));
}

int Model::SelectedBall() const {
  ValuesIndication* v = Value(data_->typesIndication.INDICATION_BALL_CURRENT);
  const int index = v ? v->GetValue(0) : 0;
  // A stored index outside the shop's list (damaged data) falls back to the first ball.
  ValuesIndication* balls = Value(data_->typesIndication.INDICATION_BALLS);
  const int count = balls ? static_cast<int>(balls->listSrtring.size()) : 0;
  // Without a shop list there is no upper bound to test, so an index of 0 or more is accepted.
  // With 10 balls, 9 is kept and 10 becomes 0.
  return index >= 0 && (count == 0 || index < count) ? index : 0;
}

std::shared_ptr<engine::Sprite> Model::GetSpriteBallCurrent() const { return GetSpriteBall(SelectedBall()); }

std::string Model::MaterialBallCurrentPath() const {
  return "balls_materials/Ball_" + std::to_string(SelectedBall() + 1);
}

// ---- bridge ----

void Model::IsBallOnBridge(bool on) {
  // Swap the counters only on a real change: a repeated "on" would otherwise copy the
  // over-bridge order into the under-bridge counter.
  if (on != isBallOnBridge_) {
    // Each side of the bridge continues its own count. With 40 below and 7 saved from above, going
    // on stores 40 and paints from 7; leaving at 9 stores 9 and goes back to 40.
    if (on) {
      current_order_color_paint_save_under_bridge = current_order_color_paint;
      current_order_color_paint = current_order_color_paint_save_upper_bridge;
    } else {
      current_order_color_paint_save_upper_bridge = current_order_color_paint;
      current_order_color_paint = current_order_color_paint_save_under_bridge;
    }
    isBallOnBridge_ = on;
  }
  // Raised on repeated calls too, unlike the swap.
  eventChangeBallOnBridge.Invoke(on);
}

// ---- clocks ----

void Model::Update(float frameTime) {
  if (isPlayRound) {
    // The steam tables count the round down on their timer; the boss table has no timer
    // and shows no time, so its round is never ended by the clock.
    if (current_style_ == "steam" && current_level_ != kBoss) {
      Timer -= frameTime * koefTime;
      // A subscriber has to clear isPlayRound; while it stays true, the event comes again on the
      // next frame.
      if (Timer <= 0) {
        Timer = 0;
        eventTimeout.Invoke();
      }
      // A Timer of 47.3 gives tens 4 and units 7. From 100 seconds on tens has two digits: 125
      // gives 12 and 5.
      const int tens = static_cast<int>(std::floor(Timer / 10.0f));
      const int units = static_cast<int>(std::floor(Timer - tens * 10.0f));
      // Listeners are told only when a digit changes. If both change, they are told twice: from 40
      // to 39 they get (3, 0) and then (3, 9).
      if (tens != timer_number2_last_) timer_number2_last(tens);
      if (units != timer_number1_last_) timer_number1_last(units);
    }
    // Tested again because a subscriber of eventTimeout may just have ended the round.
    if (isPlayRound) {
      // Counts real seconds, without koefTime, and reports one minute each time 60 have run out. A
      // negative GAME_TIME set from elsewhere keeps this count switched off.
      if (GAME_TIME >= 0) {
        GAME_TIME -= frameTime;
        if (GAME_TIME < 0) {
          GAME_TIME = 60;
          game_links::AchievementAdd("daily_20minutes", 1);
        }
      }
      TimerBoost(valueLeftBoost(), frameTime);
      TimerBoost(valueRightBoost(), frameTime);
    }
  }
  RunCoinVideoCooldown();
}

void Model::RunCoinVideoCooldown() {
  ValuesIndication* ads = TIMER_ADS();
  // Slot 0 of three lists describes the cooldown: the bool says that it runs, the string holds its
  // start moment and the float the seconds left.
  if (!ads || !ads->GetValue(false, 0)) return;
  const std::int64_t now = nowBinary();
  auto start = datetime_binary::Parse(ads->GetValue(std::string(), 0));
  if (!start) {
    // An unreadable start moment: end the cooldown rather than fail every frame.
    ads->SetValue(0.0f, 0);
    ads->SetValue(false, 0);
    return;
  }
  const std::int64_t elapsedTicks = datetime_binary::ToUtcTicks(now) - datetime_binary::ToUtcTicks(*start);
  if (elapsedTicks < 0) {
    // The clock went back past the start: restart the cooldown from now.
    ads->SetValue(std::to_string(now), 0);
    ads->SetValue(kRewardVideoCooldown, 0);
    return;
  }
  const double elapsed = static_cast<double>(elapsedTicks) / datetime_binary::kTicksPerSecond;
  // The rest is worked out from the stored start and not counted down by frames, so time spent
  // with the game closed counts as well. After 700 seconds 20 are left, and from 720 on the flag
  // is cleared.
  ads->SetValue(static_cast<float>(std::max(0.0, kRewardVideoCooldown - elapsed)), 0);
  if (elapsed >= kRewardVideoCooldown) ads->SetValue(false, 0);
}

void Model::ResetTimer() {
  if (current_style_ != "steam") return;
  Timer = data_->TIME_ROUND_GAME;
  UpdateTimerSecond(timer_number2_last_, timer_number1_last_);
}

void Model::UpdateTimerSecond(int number2, int number1) {
  // Without listeners the sound is skipped too. A tens digit of 0 means the last ten seconds, so
  // the clock is then heard at each update.
  if (!eventTimeSecondUpdate.HasSubscribers()) return;
  if (number2 == 0) game_links::PlayEffect("clock");
  eventTimeSecondUpdate.Invoke(number2, number1);
}

void Model::timer_number1_last(int digit) {
  timer_number1_last_ = digit;
  UpdateTimerSecond(timer_number2_last_, timer_number1_last_);
}

void Model::timer_number2_last(int digit) {
  timer_number2_last_ = digit;
  UpdateTimerSecond(timer_number2_last_, timer_number1_last_);
}

void Model::SendStringTimerIndication() { UpdateTimerSecond(timer_number2_last_, timer_number1_last_); }

void Model::Boost30Sec() { Timer += 30; }

// Only Timer changes here. The digits, and the time-out if this takes it to zero or below, follow
// in the next Update of a steam round.
void Model::Button5SecPressed() { Timer -= 5; }

void Model::TimerBoost(ValuesIndication* v, float frameTime) {
  // The bool is true once the boost has run out, so only a value holding false counts down. This
  // also keeps the ending below from running again on later frames.
  if (!v || v->GetValue(false, 0)) return;
  v->ChangeValue(-(frameTime * koefTime), 0);
  if (v->GetValue(0.0f, 0) <= 0) {
    v->SetValue(0.0f, 0);
    v->SetValue(true, 0);
    v->SetValue(std::string("notification"), 0);
  }
}

// ---- rewarded videos ----

void Model::ShowRewardVideo200Coin() {
  if (!game_links::AdsExist()) return;
  // Both flows open the same banner; this flag tells that the coin video is the one awaited.
  isShowRewardVideo200Coin = true;
  game_links::AdsShowVideoBanner();
}

void Model::ShowRewardVideo200Coin_CompleteDone() {
  // A result pays only while the coin video is awaited. As the flag is cleared below, a second
  // result pays nothing.
  if (!isShowRewardVideo200Coin) return;
  if (ValuesIndication* ads = TIMER_ADS()) {
    ads->SetValue(true, 0);
    // Stored as decimal text, the form RunCoinVideoCooldown parses. The seconds left are filled in
    // by that method on its next run.
    ads->SetValue(std::to_string(nowBinary()), 0);
  }
  Coin(kRewardVideoCoins);
  isShowRewardVideo200Coin = false;
}

void Model::ShowRewardVideo200Coin_CompleteFail() { isShowRewardVideo200Coin = false; }

void Model::ShowRewardVideo(int index_ball) {
  if (!game_links::AdsExist()) return;
  // Drops a coin video still awaited, so that the ball's video cannot pay out coins.
  isShowRewardVideo200Coin = false;
  if (ValuesIndication* balls = Value(data_->typesIndication.INDICATION_BALLS)) {
    for (int b = 0; b < static_cast<int>(balls->listSrtring.size()); ++b) {
      const std::string state = balls->GetValue(std::string(), b);
      const int left = balls->GetValue(0, b);
      // The int slot holds the videos a ball still needs. Other balls left waiting return to
      // "reward", or to the empty state, which means owned, when none is left.
      if (b != index_ball) {
        if (state == "process_reward") balls->SetValue(std::string(left > 0 ? "reward" : ""), b);
        else if (state == "reward" && left <= 0) balls->SetValue(std::string(), b);
      } else if (state == "reward") {
        if (left <= 0) {
          balls->SetValue(std::string(), b);
        } else {
          isProcessBallReward = true;
          indexBallReward = b;
          balls->SetValue(std::string("process_reward"), b);
        }
      }
    }
  }
  game_links::AdsShowVideoBanner();
}

void Model::EndRewardVideoShopBall(bool watched) {
  isProcessBallReward = false;
  ValuesIndication* balls = Value(data_->typesIndication.INDICATION_BALLS);
  if (!balls) return;
  for (int b = 0; b < static_cast<int>(balls->listSrtring.size()); ++b) {
    if (balls->GetValue(std::string(), b) != "process_reward") continue;
    // The count has to drop before the state is chosen from it. With 2 left, a watched video gives
    // 1 and "reward"; with 1 left it gives 0 and the ball is owned. An unwatched video leaves the
    // count alone.
    if (watched && b == indexBallReward) balls->ChangeValue(-1, b);
    balls->SetValue(std::string(balls->GetValue(0, b) <= 0 ? "" : "reward"), b);
  }
}

void Model::ShowRewardVideoShopBall() {
  engine::Log("ShowRewardVideoShopBall");
  EndRewardVideoShopBall(true);
}

void Model::NoShowRewardVideoShopBall() {
  engine::Log("NoShowRewardVideoShopBall");
  EndRewardVideoShopBall(false);
}
