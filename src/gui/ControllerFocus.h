#pragma once
// Menu play with a game controller: the D-pad or the left stick moves a focus from button
// to button of whatever screen or window is on top, a ring is drawn round the focused
// button, and A (Cross) presses it as a finger would (down on A's press, click on its
// release). The focus appears with the first D-pad or stick move and goes away when the
// mouse or a finger is used or the flippers are pressed; while it is shown, A belongs to
// the focused button and does not launch the ball.
//
// Only buttons the player could tap count: active, on screen and not covered by anything
// at their centre (an open window hides the buttons behind it). When the focused button
// goes away, the nearest remaining one takes the focus.
#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldService.h"

namespace engine {
class World;
class Renderer;
}  // namespace engine
class ButtonCustomNew;

class ControllerFocus : public engine::WorldService {
 public:
  enum class Direction { Up, Down, Left, Right };

  // Pointer id of the presses made with A: below the keyboard's side keys.
  static constexpr int kPointerId = -200;
  static constexpr float kStickThreshold = 0.5f;
  static constexpr double kRepeatDelay = 0.4;  // seconds a direction is held before it repeats
  static constexpr double kRepeatPeriod = 0.15;
  // Drawing order above the UI.
  static constexpr int kRenderLayerOrder = 150;

  explicit ControllerFocus(engine::World& world);
  static ControllerFocus& Of(engine::World& world);
  // After the event system, so a press made here is routed in the next frame.
  int order() const override { return -50; }

  bool shown() const { return shown_; }
  ButtonCustomNew* focused() const { return focused_.Get(); }
  // Moves the focus one step (showing it first when it was hidden).
  void Move(Direction d);
  void Hide();

  // The buttons the player could tap now.
  std::vector<ButtonCustomNew*> Candidates();
  // Centre of a button in screen pixels.
  static engine::Vec2 Centre(ButtonCustomNew* button);

  void OnUpdate(engine::World&) override;
  void OnShutdown(engine::World&) override;

 private:
  void ReadDirections();
  void ReadPress();
  void ClaimA();
  void Draw(engine::Renderer& r);
  ButtonCustomNew* Nearest(engine::Vec2 to, const std::vector<ButtonCustomNew*>& among) const;

  engine::World& world_;
  engine::Ref<ButtonCustomNew> focused_;
  engine::Vec2 lastCentre_{0, 0};
  bool shown_ = false;
  bool pressing_ = false;
  engine::Vec2 pressAt_{0, 0};
  int heldDirection_ = -1;  // Direction held now (-1: none)
  double nextRepeat_ = 0;
  int layerId_ = 0;
  bool hasLayer_ = false;
};
