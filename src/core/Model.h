#pragma once
// The game's state across both scenes: current style, level and screen, the flags of
// the round in play, the paint drawing-order counters, the economy over the persisted
// values, the per-frame clocks (steam round timer, play time, boost cooldowns, the
// coin-video cooldown) and the two rewarded-video flows. Made once by Core.
//
// Properties of the model are a getter and a setter of the same name, e.g.
// current_level() / current_level("boss"); the setters carry the side effects.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ModelsIndication.h"
#include "core/TypeAssets.h"
#include "core/ValuesIndication.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class DataGameDefines;
struct TypesIndication;
class PaletteStyle;  // the style's look, loaded from "styles/<name>/style"
namespace engine {
struct Sprite;
}

class Model {
 public:
  explicit Model(DataGameDefines& data);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  DataGameDefines& data() const { return *data_; }

  // ---- round flags and table state ----
  bool isLeftFlipperProcess = false;
  bool isRightFlipperProcess = false;
  ModelsIndication* indication = nullptr;  // the live value set, set at start-up
  engine::Vec3 pointStartBall{0, 0, 0};
  engine::Event<> eventTimeout;  // the steam round's time ran out
  int current_order_color_paint = 0;
  int current_order_color_paint_save_under_bridge = 0;
  int current_order_color_paint_save_upper_bridge = 0;
  int indexBallReward = -1;
  bool isProcessBallReward = false;
  bool isShowRewardVideo200Coin = false;
  int index_current_style = 0;
  bool isTolkiVoshliEpt = true;  // just started: no interstitial in the menu yet
  bool isPlayRound = false;
  std::string str_timer;
  std::array<std::string, 30> num_labels;
  bool isOneTouchMode = false;
  bool isOneTouchModeUseAction = false;
  float Timer = 0;
  float TimerWaitBossGameOver = 0;
  float GAME_TIME = 60;
  float current_timer_reward = 720;
  float koefTime = 1;
  engine::Event<int, int> eventTimeSecondUpdate;  // (tens, units)
  // The game scene's input controller (a component implementing IInputStateSink).
  engine::Ref<engine::Component> inputControl;
  TypeScreen* lastScreen = nullptr;
  engine::Event<TypeScreen*> eventUpdateScreen;
  std::string current_ball = "ball";
  engine::Event<bool> eventChangeBallOnBridge;
  TypeStyle* Typestyle = nullptr;
  std::shared_ptr<PaletteStyle> style;
  PaletteStyle* currentPaletteStyle() const { return style.get(); }

  // ---- persisted values ----
  ValuesIndication* GetValuesIndication(const TypeIndicationValue* typeIndicationValue) const;
  // Subscribes and at once tells all of that value's listeners. The id unsubscribes.
  engine::SubscriptionId SetListerIndicationValue(const TypeIndicationValue* typeIndicationValue,
                                                  std::function<void(ValuesIndication*)> callBackFunction);
  template <typename T>
  void SetListerIndicationValue(const TypeIndicationValue* t, T* owner, void (T::*method)(ValuesIndication*)) {
    if (ValuesIndication* v = GetValuesIndication(t)) {
      v->eventUpdateIndication.Subscribe(owner, method);
      v->EventUpdateIndication();
    }
  }
  void SetListerIndicationValueRemove(const TypeIndicationValue* typeIndicationValue, engine::SubscriptionId id);
  // Removes every callback subscribed with this owner.
  void SetListerIndicationValueRemove(const TypeIndicationValue* typeIndicationValue, const void* owner);

  ValuesIndication* Progress();
  ValuesIndication* TIMER_ADS();
  ValuesIndication* valueLeftBoost();
  ValuesIndication* valueRightBoost();

  // ---- style and level ----
  int GetCurrentIndexStyle();
  int GetCurrentIndexLevel();
  TypeStyle* GetCurrentStyle();
  void InitCurrentStyle();
  void InitCurrentLevel();
  const std::string& current_style() const { return current_style_; }
  void current_style(const std::string& name);
  const std::string& current_level() const { return current_level_; }
  void current_level(const std::string& level);
  // Advances the level after a win; true when the caller must go back to the menu.
  bool NextLevel();

  // ---- screens ----
  TypeScreen* typeScreenCurrent() const { return typeScreenCurrent_; }
  void typeScreenCurrent(TypeScreen* screen);

  // ---- economy ----
  int Coin() const;
  void Coin(int value);  // adds (may be negative)
  int Crystal() const;
  void Crystal(int value);
  bool CheckUseCoin(int value) const;
  bool TryUseCoin(int value);
  bool CheckUseCrystal(int value) const;
  bool TryUseCrystal(int value);
  void CrystalToCoin();
  void CoinToCrystal();
  void AddToScoreGamePoint(int point);
  void ScoreToCoin();
  void ResetScore();

  // Short text of a large number: 999, 1.50K, 2.50M, ...
  std::string GetNumLabel(double num) const;

  // ---- balls ----
  void SelectBall(int index);
  // The selected ball's index (0 when the stored one is outside the shop's list).
  int SelectedBall() const;
  std::shared_ptr<engine::Sprite> GetSpriteBall(int index) const;
  std::shared_ptr<engine::Sprite> GetSpriteBallCurrent() const;
  static std::string SpriteBallPath(int index);  // "balls_textures/Ball_" + (index + 1)
  std::string MaterialBallCurrentPath() const;   // "balls_materials/Ball_" + (selected + 1)

  // ---- bridge ----
  bool IsBallOnBridge() const { return isBallOnBridge_; }
  void IsBallOnBridge(bool on);

  // ---- clocks ----
  // One frame of frameTime seconds.
  void Update(float frameTime);
  void ResetTimer();
  void UpdateTimerSecond(int number2, int number1);
  int timer_number1_last() const { return timer_number1_last_; }
  void timer_number1_last(int digit);
  int timer_number2_last() const { return timer_number2_last_; }
  void timer_number2_last(int digit);
  void SendStringTimerIndication();
  void Boost30Sec();
  void Button5SecPressed();
  void TimerBoost(ValuesIndication* valuesIndication, float frameTime);

  // ---- rewarded videos ----
  void ShowRewardVideo200Coin();
  void ShowRewardVideo200Coin_CompleteDone();
  void ShowRewardVideo200Coin_CompleteFail();
  void ShowRewardVideo(int index_ball);
  void ShowRewardVideoShopBall();
  void NoShowRewardVideoShopBall();

  // The coin video's cooldown and pay-out.
  static constexpr float kRewardVideoCooldown = 720.0f;
  static constexpr int kRewardVideoCoins = 200;

  // The clock of the coin-video cooldown (tests replace it). Gives the current moment
  // in the stored 64-bit form.
  std::function<std::int64_t()> nowBinary;

  // Loads a style's palette by resource path ("styles/<name>/style"). Set by
  // RegisterPaletteStyleLoader; until then the palette stays empty.
  static inline std::function<std::shared_ptr<PaletteStyle>(const std::string& path)> paletteLoader;

 private:
  ValuesIndication* Value(const TypeIndicationValue* type) const;
  // Takes value from the balance of a currency and plays its effect; false, and nothing
  // taken, when the balance is smaller.
  bool TrySpend(const TypeIndicationValue* currency, int value, const char* effect);
  void LoadPalette(const std::string& name);
  void RunCoinVideoCooldown();

  DataGameDefines* data_;
  std::string current_style_;
  std::string current_level_;
  TypeScreen* typeScreenCurrent_ = nullptr;
  bool isBallOnBridge_ = false;
  int timer_number1_last_ = 0;
  int timer_number2_last_ = 0;
  // A shop ball's video is over: each ball waiting on it goes back to "reward", or to owned
  // when no video is left; a watched video counts for the ball it was started for.
  void EndRewardVideoShopBall(bool watched);
  // The value of a slot, looked up once.
  ValuesIndication* Cached(ValuesIndication*& slot, TypeIndicationValue* TypesIndication::*value);
  ValuesIndication* progress_ = nullptr;
  ValuesIndication* timerAds_ = nullptr;
  ValuesIndication* leftBoost_ = nullptr;
  ValuesIndication* rightBoost_ = nullptr;
};
