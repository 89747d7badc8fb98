#pragma once
// What a desktop window does besides showing frames: it remembers its size, position and
// fullscreen state in the preference store and puts them back at the next start (only
// where a display still shows them), toggles fullscreen on F11 or Alt+Enter, and tells
// when the game should stand still: while the window has lost the focus or is
// minimised, as a phone game stops when it goes to the background.
#include <SDL2/SDL.h>

#include <functional>

namespace engine {

class Preferences;

struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;  // window points, the windowed size (not the fullscreen one)
  bool fullscreen = false;
};

class WindowHabits {
 public:
  // Smallest window, in points (portrait).
  static constexpr int kMinWidth = 270;
  static constexpr int kMinHeight = 480;

  WindowHabits(SDL_Window* window, Preferences& store);

  // Puts back the stored placement. keepSize: the size was asked for on the command
  // line, so only the position and fullscreen state are restored.
  void Restore(bool keepSize);
  // Takes one SDL event. True when it was a window shortcut that nothing else should see.
  bool HandleEvent(const SDL_Event& e);

  bool suspended() const { return !focused_ || minimized_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  const WindowPlacement& placement() const { return placement_; }

  // Called with true when the game should stop, false when it may go on.
  std::function<void(bool)> onSuspendChanged;

  // The stored placement, or nothing usable (width 0) when none was stored.
  static WindowPlacement Load(const Preferences& store);
  static void Store(Preferences& store, const WindowPlacement& p);
  // True when some display shows at least a corner of the placement's title area.
  static bool OnSomeDisplay(const WindowPlacement& p);

 private:
  void Remember();  // the window's current windowed placement, into the store
  void SetFocus(bool focused, bool minimized);

  SDL_Window* window_;
  Preferences& store_;
  WindowPlacement placement_;
  bool focused_ = true;
  bool minimized_ = false;
  bool fullscreen_ = false;
};

}  // namespace engine
