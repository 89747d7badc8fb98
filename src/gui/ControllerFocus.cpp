/*
 * Turns game controller input into a button focus and simulated pointer presses. On each update,
 * pointer or flipper input first hides the ring, then directions may move or show it, a focus that
 * can no longer be tapped is replaced, and the A button is read last. Move, OnUpdate and
 * Candidates share one idea of a usable button, and lastCentre_ remembers where the focus was so
 * that a replacement can be found nearby. Draw runs separately, from the render layer added in the
 * constructor.
 */
#include "gui/ControllerFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "gui/ButtonCustomNew.h"

using engine::Vec2;

namespace {

bool IsInside(const engine::Node* n, const engine::Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

// The rectangle round a button in screen pixels (x0, y0, x1, y1).
std::array<float, 4> Bounds(ButtonCustomNew* b) {
  // Starts as an inverted box, so the first corner replaces all four values.
  std::array<float, 4> r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  engine::RectTransform* rect = b->node()->GetComponent<engine::RectTransform>();
  // The empty box makes Candidates drop a button without a rectangle, since it is less than one
  // pixel wide.
  if (!rect) return {0, 0, 0, 0};
  for (const Vec2& c : rect->ScreenCorners()) {
    r[0] = std::min(r[0], c.x);
    r[1] = std::min(r[1], c.y);
    r[2] = std::max(r[2], c.x);
    r[3] = std::max(r[3], c.y);
  }
  return r;
}

}  // namespace

ControllerFocus::ControllerFocus(engine::World& world) : world_(world) {
  engine::RenderService& rs = world.Service<engine::RenderService>();
  // The layer's callback captures this, so the layer must be removed before the service goes away;
  // OnShutdown does that.
  layerId_ = rs.AddLayer(kRenderLayerOrder, [this](engine::Renderer& r) { Draw(r); });
  hasLayer_ = true;
}

ControllerFocus& ControllerFocus::Of(engine::World& world) { return world.Service<ControllerFocus>(); }

void ControllerFocus::OnShutdown(engine::World& world) {
  // The render service is looked up with a null check here, because it may no longer be there at
  // shutdown.
  if (hasLayer_)
    if (auto* rs = world.FindService<engine::RenderService>()) rs->RemoveLayer(layerId_);
  hasLayer_ = false;
  focused_ = nullptr;
}

Vec2 ControllerFocus::Centre(ButtonCustomNew* b) {
  const auto r = Bounds(b);
  return {(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
}

std::vector<ButtonCustomNew*> ControllerFocus::Candidates() {
  std::vector<ButtonCustomNew*> out;
  const engine::Screen& screen = engine::Screen::Of(world_);
  engine::UISystem& ui = world_.Service<engine::UISystem>();
  // Layout is brought up to date first, because the corners and the raycast below depend on
  // current positions.
  ui.UpdateLayout();
  for (ButtonCustomNew* b : world_.FindAll<ButtonCustomNew>()) {
    if (!b->enabled()) continue;
    const auto r = Bounds(b);
    if (r[2] - r[0] < 1 || r[3] - r[1] < 1) continue;
    const Vec2 c{(r[0] + r[2]) * 0.5f, (r[1] + r[3]) * 0.5f};
    if (c.x < 0 || c.y < 0 || c.x >= screen.width() || c.y >= screen.height()) continue;
    // What a tap at its centre would reach: the button itself, or it is covered.
    engine::Graphic* top = ui.RaycastTop(c, false);
    // The topmost graphic may sit on a child of the button, such as its picture or label, so the
    // parents of the hit node are searched too.
    if (top && IsInside(top->node(), b->node())) out.push_back(b);
  }
  return out;
}

// Compares squared distances, which order the same way as real ones and need no root. On a tie the
// earlier button wins, and an empty list gives null.
ButtonCustomNew* ControllerFocus::Nearest(Vec2 to, const std::vector<ButtonCustomNew*>& among) const {
  ButtonCustomNew* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (ButtonCustomNew* b : among) {
    const Vec2 d = Centre(b) - to;
    const float dist = d.x * d.x + d.y * d.y;
    if (dist < bestDist) {
      bestDist = dist;
      best = b;
    }
  }
  return best;
}

void ControllerFocus::Hide() {
  shown_ = false;
  ClaimA();
}

// While the ring shows on a button, A is the button's, not the launcher's.
void ControllerFocus::ClaimA() {
  // The claim depends on both the flag and a living button, so it has to be renewed whenever
  // either may have changed.
  engine::Input::Of(world_).SetButtonClaimed(SDL_CONTROLLER_BUTTON_A, shown_ && focused_.Get());
}

void ControllerFocus::Move(Direction dir) {
  const auto candidates = Candidates();
  ButtonCustomNew* current = focused_.Get();
  const bool valid = current && std::find(candidates.begin(), candidates.end(), current) != candidates.end();
  // A hidden ring whose button is still usable comes back on that same button; only an unusable
  // focus is replaced.
  if (!shown_ || !valid) {
    // The first move only shows where the focus is.
    shown_ = true;
    if (!valid) {
      const engine::Screen& s = engine::Screen::Of(world_);
      // If the old button still exists but cannot be tapped, the search starts from its last
      // centre; with no button at all it starts from the middle of the screen.
      current = Nearest(focused_.Get() ? lastCentre_ : Vec2(s.width() * 0.5f, s.height() * 0.5f), candidates);
      focused_ = current;
      if (current) lastCentre_ = Centre(current);
    }
    ClaimA();
    return;
  }
  const Vec2 from = Centre(current);
  ButtonCustomNew* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (ButtonCustomNew* b : candidates) {
    if (b == current) continue;
    const Vec2 d = Centre(b) - from;
    float along = 0, across = 0;
    // Screen y grows downwards, so Up negates it. The value along is the distance in the wanted
    // direction, and across is the sideways offset.
    switch (dir) {
      case Direction::Up: along = -d.y, across = d.x; break;
      case Direction::Down: along = d.y, across = d.x; break;
      case Direction::Left: along = -d.x, across = d.y; break;
      case Direction::Right: along = d.x, across = d.y; break;
    }
    across = std::abs(across);
    // Within a cone round the direction; straight lines win over diagonals.
    if (along < 1.0f || across > 2.0f * along) continue;
    // Sideways distance costs double: a button 100 along and 50 across scores 200 and loses to one
    // straight ahead at 180. The cone above admits an offset of 200 at 100 along, but not 201.
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) {
    focused_ = best;
    lastCentre_ = Centre(best);
  }
}

void ControllerFocus::ReadDirections() {
  engine::Input& in = engine::Input::Of(world_);
  // The D-pad goes before the stick, and the stick counts only when no D-pad button is held. A
  // stick pushed equally far on both axes is read as vertical.
  int held = -1;
  if (in.GetButton(SDL_CONTROLLER_BUTTON_DPAD_UP)) held = static_cast<int>(Direction::Up);
  else if (in.GetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) held = static_cast<int>(Direction::Down);
  else if (in.GetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) held = static_cast<int>(Direction::Left);
  else if (in.GetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) held = static_cast<int>(Direction::Right);
  else {
    const float x = in.GetAxis(SDL_CONTROLLER_AXIS_LEFTX), y = in.GetAxis(SDL_CONTROLLER_AXIS_LEFTY);
    if (std::max(std::abs(x), std::abs(y)) >= kStickThreshold) {
      if (std::abs(x) > std::abs(y)) held = static_cast<int>(x > 0 ? Direction::Right : Direction::Left);
      else held = static_cast<int>(y > 0 ? Direction::Down : Direction::Up);
    }
  }
  // A D-pad tapped within one frame still moves.
  const SDL_GameControllerButton pads[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                           SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  // Unscaled time keeps the repeat rate independent of the game's time scale.
  const double now = world_.time().unscaledTime;
  if (held < 0) {
    // The index d serves both the pads array and the Direction enum, so the two must keep the same
    // order.
    for (int d = 0; d < 4; ++d)
      if (in.GetButtonDown(pads[d])) Move(static_cast<Direction>(d));
    heldDirection_ = -1;
    return;
  }
  // A new direction moves at once, repeats after 0.4 seconds and then every 0.15 seconds, or at
  // the first update after each of those times.
  if (held != heldDirection_) {
    Move(static_cast<Direction>(held));
    heldDirection_ = held;
    nextRepeat_ = now + kRepeatDelay;
  } else if (now >= nextRepeat_) {
    Move(static_cast<Direction>(held));
    nextRepeat_ = now + kRepeatPeriod;
  }
}

void ControllerFocus::ReadPress() {
  engine::Input& in = engine::Input::Of(world_);
  const bool down = in.GetButtonDown(SDL_CONTROLLER_BUTTON_A);
  // The second test ends a press whose release event was missed, so the simulated pointer does not
  // stay down.
  const bool up = in.GetButtonUp(SDL_CONTROLLER_BUTTON_A) || (pressing_ && !in.GetButton(SDL_CONTROLLER_BUTTON_A));
  if (down && !pressing_ && shown_) {
    if (ButtonCustomNew* b = focused_.Get()) {
      pressAt_ = Centre(b);
      in.InjectPointerDown(kPointerId, pressAt_);
      pressing_ = true;
    }
  }
  if (up && pressing_) {
    // The release goes to the point of the press, even if the ring has since moved or been hidden,
    // so that down and up form one tap at one place.
    in.InjectPointerUp(kPointerId, pressAt_);
    pressing_ = false;
  }
}

// Negative pointer ids are ignored when hiding, because A's own press uses kPointerId and would
// otherwise hide the ring. Directions are read after hiding, so one pressed in the same frame can
// show the ring again.
void ControllerFocus::OnUpdate(engine::World&) {
  engine::Input& in = engine::Input::Of(world_);
  // The mouse or a finger takes over; so do the flippers.
  for (int id : in.activePointerIds())
    if (id >= 0) Hide();
  if (in.GetButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || in.GetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) ||
      in.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kStickThreshold ||
      in.GetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kStickThreshold)
    Hide();
  ReadDirections();
  if (shown_) {
    const auto candidates = Candidates();
    ButtonCustomNew* current = focused_.Get();
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
      current = Nearest(lastCentre_, candidates);
      focused_ = current;
    }
    // Refreshed on every update while shown, so the remembered place follows a button that is
    // moving.
    if (current) lastCentre_ = Centre(current);
  }
  ReadPress();
  ClaimA();
}

void ControllerFocus::Draw(engine::Renderer& r) {
  ButtonCustomNew* b = shown_ ? focused_.Get() : nullptr;
  if (!b) return;
  const auto box = Bounds(b);
  // One unit is a 320th of the output height but at least 3 pixels: a height of 1440 gives 4.5,
  // while 720 would give 2.25 and is raised to 3.
  const float unit = std::max(3.0f, r.outputHeight() / 320.0f);
  auto frame = [&](float grow, float thick, engine::Color c) {
    const float x0 = box[0] - grow, y0 = box[1] - grow, x1 = box[2] + grow, y1 = box[3] + grow;
    r.FillRect(x0, y0, x1 - x0, thick, c);
    r.FillRect(x0, y1 - thick, x1 - x0, thick, c);
    // The side bars leave out the corners already covered by the top and bottom bars, so a
    // translucent colour is not blended twice there.
    r.FillRect(x0, y0 + thick, thick, y1 - y0 - 2 * thick, c);
    r.FillRect(x1 - thick, y0 + thick, thick, y1 - y0 - 2 * thick, c);
  };
  r.SetBlendMode(engine::BlendMode::Alpha);
  frame(3 * unit, 3 * unit, engine::Color(0.05f, 0.05f, 0.1f, 0.75f));  // dark edge for light screens
  // With a unit of 3, the dark frame reaches from 9 pixels outside the button to its edge, and
  // this one from 7.5 to 1.5, leaving a dark line on both sides.
  frame(2.5f * unit, 2 * unit, engine::Color(1.0f, 0.85f, 0.25f, 1.0f));
}
