#pragma once
// The heads-up display of a round: the ball counter ("X3"), the steam round's time
// display, the tutorial hand that shows how to pull the launcher, and the five in-game
// menu buttons (two boosts, achievements, shop, boss replay), which it shows by screen.
// The hand moves in world units: the game scene draws its GUI through the table's
// camera, so the hand starts at the table's middle and slides one unit down.
#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/tween/Sequence.h"
#include "gui/layers/GuiLayer.h"

class ButtonCustomNew;
class ButtonGameMenu;
namespace engine {
class CanvasGroup;
class Text;
class UIImage;
}  // namespace engine

class GUI_MANAGER_MAIN : public GuiLayer {
 public:
  // Anchored x of the in-game buttons on either side, and their anchored y below the
  // layer's top edge: the table's top corners under the top bar, clear of the flippers
  // and the outlanes at the bottom of the table.
  static constexpr float kButtonSideX = 430.0f;
  static constexpr float kButtonY = -235.0f;
  // Counter and steam display fades (seconds).
  static constexpr float kIndicationFade = 0.4f;
  // Tutorial hand: wait before the first loop, and the loop's parts.
  static constexpr float kTutorDelay = 2.0f;
  static constexpr float kTutorSlide = 0.9f;
  static constexpr float kTutorFadeIn = 0.2f;
  static constexpr float kTutorFadeOutAt = 0.7f;
  static constexpr float kTutorFadeOut = 0.2f;
  static constexpr float kTutorReturn = 0.1f;
  static constexpr float kTutorPause = 0.3f;
  static constexpr float kTutorHideFade = 0.1f;
  // How far down (world units) the hand slides.
  static constexpr float kTutorDistance = 1.0f;

  engine::CanvasGroup* cg_STEAM_TIMES = nullptr;
  engine::CanvasGroup* cg_COUNT_BALL = nullptr;
  engine::CanvasGroup* cg_TUTOR_HAND = nullptr;
  engine::Text* count_ball_indication = nullptr;
  engine::UIImage* countBallIcon = nullptr;  // shows the ball in use, when authored
  ButtonGameMenu* buttonGameMenuLeftBoost = nullptr;
  ButtonGameMenu* buttonGameMenuRightBoost = nullptr;
  ButtonGameMenu* buttonGameMenuLeftAchive = nullptr;
  ButtonGameMenu* buttonGameMenuRightShop = nullptr;
  ButtonGameMenu* buttonGameMenuRightBossReplay = nullptr;
  engine::SequencePtr seqTutor;
  engine::SequencePtr seqTutorInclude;
  engine::Vec2 tutorSlide_{0, -kTutorDistance};  // where the hand slides to, from its rest
  engine::Event<ButtonCustomNew*> eventPressedButton;

  // Drawing order, the five in-game buttons built and placed, buttons by screen.
  void Init();
  void SetButtonGameMenu(ButtonGameMenu* b, bool isLeft);
  void SwitchButtons(TypeScreen* s);
  void Model_eventUpdateScreen(TypeScreen* s) { SwitchButtons(s); }
  void SetIndicationCountBall(bool isShow, int count = 3);
  void SetIndicationSteamTimes(bool isShow);
  // pull: the table's pull the hand shows; its default is one unit straight down.
  void SetTutorHand(bool isShow, engine::Vec2 pull = {0, -1.5f});
  void Show();
  void Hide();

  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void BuildTutorLoop();
  bool subscribedScreen_ = false;
};
