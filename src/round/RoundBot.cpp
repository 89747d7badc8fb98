/*
 * Plays rounds by pressing keys through the engine's input. On each Update it notes any change of
 * screen, finishes a launch in progress, or else gathers the ball's state, asks TableBot for a
 * decision and turns that into key presses. The round, its input control and its ball are looked
 * up afresh every time, because a replay or the next level replaces them.
 */
#include "round/RoundBot.h"

#include <SDL2/SDL.h>

#include <string>

#include "core/Core.h"
#include "core/Model.h"
#include "core/TypeStateInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Input.h"
#include "input/DesktopInput.h"
#include "input/InputControl.h"
#include "round/GameManager.h"
#include "table/Level.h"
#include "table/ball/BallController.h"

namespace {

std::string Launches(int n) { return std::to_string(n) + (n == 1 ? " launch" : " launches"); }

}  // namespace

void RoundBot::Key(int scancode, bool down, bool& held) {
  // Sends only changes, so a key held over many frames gives one key-down and one key-up. The flag
  // passed as held must belong to this one key.
  if (down == held) return;
  held = down;
  engine::Input& in = engine::Input::Of(world());
  if (down) in.InjectKeyDown(static_cast<SDL_Scancode>(scancode));
  else in.InjectKeyUp(static_cast<SDL_Scancode>(scancode));
}

// Tells what happened to the round: the end windows, once each time they open.
void RoundBot::WatchScreen() {
  Core* core = Core::Registered();
  if (!core || !core->Model || !core->Data) return;
  const TypeScreen* screen = core->Model->typeScreenCurrent();
  // Compares with the last screen seen, so an end screen that stays up is logged once.
  if (screen == lastScreen_) return;
  lastScreen_ = screen;
  const auto& s = core->Data->typesScreens;
  const Model& m = *core->Model;
  const std::string where = m.current_style() + " " + m.current_level();
  if (screen == s.SCREEN_WINDOW_WIN || screen == s.SCREEN_WINDOW_WIN_STAR1 || screen == s.SCREEN_WINDOW_WIN_STAR2 ||
      screen == s.SCREEN_WINDOW_WIN_STAR3 || screen == s.SCREEN_WINDOW_WIN_BOSS) {
    endScreen_ = screen;
    engine::Log("autoplay: " + where + " won after " + Launches(roundLaunches_));
  } else if (screen == s.SCREEN_WINDOW_LOSE) {
    endScreen_ = screen;
    engine::Log("autoplay: " + where + " lost after " + Launches(roundLaunches_));
  }
}

void RoundBot::Update() {
  WatchScreen();
  const float dt = static_cast<float>(world().time().delta);
  // While Space is held the bot makes no decisions and leaves the flipper keys alone. Letting go
  // of Space is what ends the pull.
  if (launchHold_ >= 0) {  // a launch in progress: keep Space down for its strength
    launchHold_ -= dt;
    if (launchHold_ < 0) Key(SDL_SCANCODE_SPACE, false, space_);
    return;
  }
  GameManager* game = world().FindFirst<GameManager>();
  InputControl* input = game ? game->inputControl.Get() : nullptr;
  Level* level = game ? game->level.Get() : nullptr;
  BallController* ball = level ? level->ballController.Get() : nullptr;
  if (!input || !ball) return;
  // Only the count for this round starts over; launches_ runs on across rounds.
  if (game != round_.Get()) {  // a new round (a replay or the next level loads a new scene)
    round_ = game;
    roundLaunches_ = 0;
  }

  TableBot::View view;
  view.ballWaiting = input->state() == TypeStateInput::StartBall;
  const engine::Vec3 p = ball->node()->position();
  view.ball = {p.x, p.y};
  if (ball->thisBody) view.velocity = ball->thisBody->velocity();
  const TableBot::Command c = bot_.Decide(view, dt);
  if (view.ballWaiting) {
    // Both flippers are let go while a ball waits, so neither key stays down from the ball before.
    Key(SDL_SCANCODE_LEFT, false, left_);
    Key(SDL_SCANCODE_RIGHT, false, right_);
    if (c.launch) {
      const DesktopInput* keys = world().FindFirst<DesktopInput>();
      const float fullPull = keys ? keys->keyFullPullSeconds : 1.0f;
      // Strength becomes holding time: with a full pull of 1 s, strength 0.5 holds Space for 0.5
      // s. The 0.05 floor keeps a very weak launch from ending before the key press is noticed.
      launchHold_ = std::max(0.05f, c.koef) * fullPull;
      Key(SDL_SCANCODE_SPACE, true, space_);
      ++launches_;
      ++roundLaunches_;
      engine::Log("autoplay: launch " + std::to_string(roundLaunches_) + " at strength " +
                  std::to_string(static_cast<int>(c.koef * 100)) + "%");
    }
    return;
  }
  Key(SDL_SCANCODE_LEFT, c.left, left_);
  Key(SDL_SCANCODE_RIGHT, c.right, right_);
}
