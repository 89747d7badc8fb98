#pragma once
// The input state of one frame: keyboard keys (by SDL scancode) and game-controller
// buttons held, pressed this frame and released this frame; the mouse position; and
// the pointers down right now. The app feeds it SDL events each frame (HandleEvent, or
// PumpEvents which polls SDL itself); tests and the autoplay bot inject the same kinds
// of events directly. "This frame" ends with the world's end of frame.
//
// Pointers: the mouse's left button is pointer 0; each touch finger gets the lowest
// free id from 1 up while it is down (SDL's finger ids are mapped), so two thumbs are
// two pointers. Mouse events that SDL makes up from touches are ignored. Pointer
// downs, moves and ups are queued for the UI's event system in the order they came.
#include <SDL2/SDL.h>

#include <array>
#include <bitset>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

namespace engine {

class World;

enum class PointerAction { Down, Move, Up };

struct PointerInput {
  PointerAction action;
  int pointerId;
  Vec2 position;  // screen pixels, top-left origin, y down
};

class Input : public WorldService {
 public:
  explicit Input(World& world);
  ~Input() override;
  static Input& Of(World& world);

  // Early among the services, so the event system sees this frame's pointers.
  int order() const override { return -200; }

  // Takes one SDL event (keys, mouse, fingers, controllers, quit).
  void HandleEvent(const SDL_Event& e);
  // Polls and handles every pending SDL event; false once a quit was asked for.
  bool PumpEvents();
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // Keyboard.
  bool GetKey(SDL_Scancode k) const;
  bool GetKeyDown(SDL_Scancode k) const;
  bool GetKeyUp(SDL_Scancode k) const;

  // Game controllers (any connected one): shoulders, A/B, start…
  bool GetButton(SDL_GameControllerButton b) const;
  bool GetButtonDown(SDL_GameControllerButton b) const;
  bool GetButtonUp(SDL_GameControllerButton b) const;
  int controllerCount() const { return static_cast<int>(controllers_.size()); }
  // A controller axis in -1..1 (triggers 0..1): of all connected controllers, the one
  // pushed furthest from rest.
  float GetAxis(SDL_GameControllerAxis a) const;
  // A button that something on screen has taken for itself (the menu focus takes A), so
  // the game's own use of it stands aside. Set by its owner every frame.
  void SetButtonClaimed(SDL_GameControllerButton b, bool claimed) { claimed_.set(b, claimed); }
  bool ButtonClaimed(SDL_GameControllerButton b) const { return claimed_.test(b); }

  // Mouse, in screen pixels.
  Vec2 mousePosition() const { return mouse_; }
  bool mouseHeld() const { return mouseHeld_; }
  // Mouse-wheel notches this frame: positive away from the user (scroll up).
  float wheelY() const { return wheelY_; }

  // Pointers down now.
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
  Vec2 PointerPosition(int pointerId) const;
  std::vector<int> activePointerIds() const;
  int pointerCount() const { return static_cast<int>(pointers_.size()); }

  // Synthetic events, handled like the real ones.
  void InjectKeyDown(SDL_Scancode k);
  void InjectKeyUp(SDL_Scancode k);
  void InjectButtonDown(SDL_GameControllerButton b, int controller = 0);
  void InjectButtonUp(SDL_GameControllerButton b, int controller = 0);
  void InjectAxis(SDL_GameControllerAxis a, float value, int controller = 0);
  void InjectPointerDown(int pointerId, Vec2 pixel);
  void InjectPointerMove(int pointerId, Vec2 pixel);
  void InjectPointerUp(int pointerId, Vec2 pixel);
  void InjectWheel(float notchesY) { wheelY_ += notchesY; }

  // Window points to pixels (high-DPI windows). Without a set scale, mouse positions
  // are scaled by the screen size over the event's window size.
  void SetPixelScale(Vec2 s) {
    pixelScale_ = s;
    pixelScaleSet_ = true;
  }
  // Back to scaling by the screen size over the window size.
  void UseWindowScale() { pixelScaleSet_ = false; }

  // The pointer notifications queued since the last call.
  std::vector<PointerInput> TakePointerEvents();

  void OnEndOfFrame(World&) override { ClearFrame(); }
  void OnShutdown(World&) override;
  // Forgets what was pressed and released this frame (end of frame does it).
  void ClearFrame();

 private:
  int FingerToPointer(SDL_FingerID finger, bool allocate);
  Vec2 FingerPixel(float nx, float ny) const;
  Vec2 MousePixel(Uint32 windowId, int x, int y) const;

  World& world_;
  std::bitset<SDL_NUM_SCANCODES> keys_, keysDown_, keysUp_;
  std::map<int, std::bitset<SDL_CONTROLLER_BUTTON_MAX>> buttons_;  // per controller
  std::bitset<SDL_CONTROLLER_BUTTON_MAX> claimed_;
  std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttonsDown_, buttonsUp_;
  std::map<int, std::array<float, SDL_CONTROLLER_AXIS_MAX>> axes_;  // per controller
  std::map<int, SDL_GameController*> controllers_;                  // by joystick instance id
  Vec2 mouse_{0, 0};
  bool mouseHeld_ = false;
  float wheelY_ = 0;
  Vec2 pixelScale_{1, 1};
  bool pixelScaleSet_ = false;
  std::map<int, Vec2> pointers_;
  std::map<SDL_FingerID, int> fingers_;
  std::vector<PointerInput> queue_;
  bool quit_ = false;
};

}  // namespace engine
