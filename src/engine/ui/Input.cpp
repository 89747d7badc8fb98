/*
 * Turns SDL events and injected ones into key, button, axis and pointer state that can be polled,
 * plus a queue of pointer notifications. HandleEvent translates an event and mostly hands it to
 * the Inject methods, which ignore repeated presses and stray releases, so the per-frame flags
 * mark real changes. Pointer changes update the map of pointers that are down and join the queue,
 * which TakePointerEvents empties. ClearFrame resets the per-frame flags and the wheel but leaves
 * held state and the queue alone, so it has to run after the frame's readers.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace engine {

Input::Input(World& world) : world_(world) {}

Input::~Input() {
  for (auto& [id, c] : controllers_)
    if (c) SDL_GameControllerClose(c);
}

Input& Input::Of(World& world) { return world.Service<Input>(); }

void Input::OnShutdown(World&) {
  for (auto& [id, c] : controllers_)
    if (c) SDL_GameControllerClose(c);
  // Emptying the map keeps the destructor from closing the same controllers a second time.
  controllers_.clear();
}

void Input::ClearFrame() {
  keysDown_.reset();
  keysUp_.reset();
  buttonsDown_.reset();
  buttonsUp_.reset();
  wheelY_ = 0;
}

// The range test must come first, because bitset's operator[] does not check its index.
bool Input::GetKey(SDL_Scancode k) const { return k >= 0 && k < SDL_NUM_SCANCODES && keys_[k]; }
bool Input::GetKeyDown(SDL_Scancode k) const { return k >= 0 && k < SDL_NUM_SCANCODES && keysDown_[k]; }
bool Input::GetKeyUp(SDL_Scancode k) const { return k >= 0 && k < SDL_NUM_SCANCODES && keysUp_[k]; }

bool Input::GetButton(SDL_GameControllerButton b) const {
  if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
  for (const auto& [id, bits] : buttons_)
    if (bits[b]) return true;
  return false;
}
bool Input::GetButtonDown(SDL_GameControllerButton b) const {
  return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && buttonsDown_[b];
}
bool Input::GetButtonUp(SDL_GameControllerButton b) const {
  return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && buttonsUp_[b];
}

float Input::GetAxis(SDL_GameControllerAxis a) const {
  if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return 0;
  float best = 0;
  // Compares magnitudes but keeps the sign: -0.8 on one controller beats 0.5 on another. On a tie
  // the lower controller id wins.
  for (const auto& [id, values] : axes_)
    if (std::abs(values[a]) > std::abs(best)) best = values[a];
  return best;
}

void Input::InjectAxis(SDL_GameControllerAxis a, float value, int controller) {
  // The value == value test fails only for NaN, which the clamp below would let through.
  if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX || !(value == value)) return;
  auto [it, added] = axes_.try_emplace(controller);
  if (added) it->second.fill(0.0f);
  it->second[a] = std::clamp(value, -1.0f, 1.0f);
}

Vec2 Input::PointerPosition(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? Vec2(0, 0) : it->second;
}

std::vector<int> Input::activePointerIds() const {
  std::vector<int> ids;
  for (const auto& [id, p] : pointers_) ids.push_back(id);
  return ids;
}

void Input::InjectKeyDown(SDL_Scancode k) {
  if (k < 0 || k >= SDL_NUM_SCANCODES || keys_[k]) return;
  keys_[k] = true;
  keysDown_[k] = true;
}

void Input::InjectKeyUp(SDL_Scancode k) {
  if (k < 0 || k >= SDL_NUM_SCANCODES || !keys_[k]) return;
  keys_[k] = false;
  keysUp_[k] = true;
}

void Input::InjectButtonDown(SDL_GameControllerButton b, int controller) {
  if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return;
  auto& bits = buttons_[controller];
  if (bits[b]) return;
  bits[b] = true;
  // Held bits are kept per controller but this flag is shared, so a second controller pressing the
  // same button raises it again while the first still holds it.
  buttonsDown_[b] = true;
}

void Input::InjectButtonUp(SDL_GameControllerButton b, int controller) {
  if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return;
  auto it = buttons_.find(controller);
  if (it == buttons_.end() || !it->second[b]) return;
  it->second[b] = false;
  buttonsUp_[b] = true;
}

void Input::InjectPointerDown(int id, Vec2 px) {
  if (pointers_.count(id)) InjectPointerUp(id, pointers_[id]);  // a lost up: close it first
  pointers_[id] = px;
  queue_.push_back({PointerAction::Down, id, px});
}

void Input::InjectPointerMove(int id, Vec2 px) {
  auto it = pointers_.find(id);
  // A pointer that is not down has no entry, so its moves are dropped and the queue holds moves
  // only between a down and its up.
  if (it == pointers_.end()) return;
  it->second = px;
  queue_.push_back({PointerAction::Move, id, px});
}

void Input::InjectPointerUp(int id, Vec2 px) {
  // Erasing nothing means the pointer was not down, so a second up queues no notification.
  if (!pointers_.erase(id)) return;
  queue_.push_back({PointerAction::Up, id, px});
}

std::vector<PointerInput> Input::TakePointerEvents() {
  std::vector<PointerInput> out;
  // The swap hands over the whole queue and leaves it empty, so each notification is delivered
  // once.
  out.swap(queue_);
  return out;
}

int Input::FingerToPointer(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // Returns -1 for an unknown finger; the motion and up cases test for id > 0 and skip it.
  if (!allocate) return -1;
  int id = 1;
  // The map is ordered by finger, not by id, so each bump restarts the scan. With 1 and 3 taken,
  // the first pass raises id to 2 and the second finds it free.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [f, p] : fingers_)
      if (p == id) {
        taken = true;
        ++id;
        break;
      }
  }
  fingers_[finger] = id;
  return id;
}

Vec2 Input::FingerPixel(float nx, float ny) const {
  const Screen& s = Screen::Of(world_);
  // SDL reports touches as fractions of the window, so 0.5 on a 1080-wide screen is pixel 540.
  return {nx * s.width(), ny * s.height()};
}

Vec2 Input::MousePixel(Uint32 windowId, int x, int y) const {
  Vec2 scale = pixelScale_;
  // An explicit scale wins. Otherwise an 800-wide window showing a 1600-wide screen doubles x;
  // pixelScale_ stays in use when the window is not found or has no size.
  if (!pixelScaleSet_ && windowId != 0)
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      const Screen& s = Screen::Of(world_);
      if (ww > 0 && wh > 0) scale = Vec2(static_cast<float>(s.width()) / ww, static_cast<float>(s.height()) / wh);
    }
  return Vec2(x, y) * scale;
}

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has the focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        for (int k = 0; k < SDL_NUM_SCANCODES; ++k)
          if (keys_[k]) InjectKeyUp(static_cast<SDL_Scancode>(k));
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) InjectKeyDown(e.key.keysym.scancode);
      break;
    case SDL_KEYUP: InjectKeyUp(e.key.keysym.scancode); break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      InjectWheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = MousePixel(e.motion.windowID, e.motion.x, e.motion.y);
      // Hovering only updates mouse_; moves are queued just while the left button is held.
      if (mouseHeld_) InjectPointerMove(0, mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_ = MousePixel(e.button.windowID, e.button.x, e.button.y);
      mouseHeld_ = true;
      InjectPointerDown(0, mouse_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_ = MousePixel(e.button.windowID, e.button.x, e.button.y);
      mouseHeld_ = false;
      InjectPointerUp(0, mouse_);
      break;
    case SDL_FINGERDOWN: {
      const int id = FingerToPointer(e.tfinger.fingerId, true);
      InjectPointerDown(id, FingerPixel(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerToPointer(e.tfinger.fingerId, false);
      if (id > 0) InjectPointerMove(id, FingerPixel(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerToPointer(e.tfinger.fingerId, false);
      if (id > 0) {
        InjectPointerUp(id, FingerPixel(e.tfinger.x, e.tfinger.y));
        // Frees the id for the next finger, once the up has been queued under it.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // For this event, which is a device index, so the instance id that keys the map has to be
      // read from the opened joystick.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (c) {
        const int inst = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts opens of the same controller, so the extra one is given back and the map
        // keeps a single open for each.
        if (controllers_.count(inst)) SDL_GameControllerClose(c);
        else controllers_[inst] = c;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int inst = e.cdevice.which;
      if (auto it = controllers_.find(inst); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      // Without this, GetAxis would go on returning the last deflection of a pulled controller.
      axes_.erase(inst);
      // Buttons held on a pulled controller are released.
      if (auto it = buttons_.find(inst); it != buttons_.end()) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
          if (it->second[b]) buttonsUp_[b] = true;
        buttons_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      InjectButtonDown(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.cbutton.which);
      break;
    case SDL_CONTROLLERBUTTONUP:
      InjectButtonUp(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.cbutton.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's lowest axis value, -32768, lands just below -1 here; InjectAxis clamps it.
      InjectAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value / 32767.0f, e.caxis.which);
      break;
    default: break;
  }
}

bool Input::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // A quit does not cut the loop short: events behind it are still handled, and later calls return
  // false too.
  return !quit_;
}

}  // namespace engine
