/*
 * Keeps one windowed placement in step with the window and the preference store. Restore applies
 * what Load read, and HandleEvent turns SDL events into fullscreen toggles, focus changes and,
 * through Remember, stored moves and resizes. The geometry in placement_ stays the windowed one
 * while the window is fullscreen, so that leaving fullscreen can put it back. Focus and minimised
 * state together make one suspended state, and onSuspendChanged runs only when that state flips.
 */
#include "engine/app/WindowHabits.h"

#include <algorithm>

#include <string>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace engine {
namespace {

constexpr const char* kX = "window_x";
constexpr const char* kY = "window_y";
constexpr const char* kWidth = "window_width";
constexpr const char* kHeight = "window_height";
constexpr const char* kFullscreen = "window_fullscreen";

bool IsFullscreenKey(const SDL_KeyboardEvent& k) {
  // A held key sends repeats, which would flip the mode back and forth.
  if (k.repeat) return false;
  if (k.keysym.scancode == SDL_SCANCODE_F11) return true;
  const bool enter = k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (k.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

WindowHabits::WindowHabits(SDL_Window* window, Preferences& store) : window_(window), store_(store) {
  if (window_) {
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    // The window may have been created fullscreen; reading the flag makes the first toggle go the
    // right way.
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }
}

WindowPlacement WindowHabits::Load(const Preferences& store) {
  WindowPlacement p;
  if (!store.HasKey(kWidth) || !store.HasKey(kHeight)) return p;
  p.x = store.GetInt(kX);
  p.y = store.GetInt(kY);
  p.width = store.GetInt(kWidth);
  p.height = store.GetInt(kHeight);
  p.fullscreen = store.GetInt(kFullscreen) != 0;
  // Width 0 marks the size as unusable. A stored 200 x 900 is narrower than kMinWidth, so both
  // numbers become 0, while the position and the fullscreen flag are kept.
  if (p.width < kMinWidth || p.height < kMinHeight || p.width > 16384 || p.height > 16384) p.width = p.height = 0;
  return p;
}

void WindowHabits::Store(Preferences& store, const WindowPlacement& p) {
  store.SetInt(kX, p.x);
  store.SetInt(kY, p.y);
  store.SetInt(kWidth, p.width);
  store.SetInt(kHeight, p.height);
  store.SetInt(kFullscreen, p.fullscreen ? 1 : 0);
}

bool WindowHabits::OnSomeDisplay(const WindowPlacement& p) {
  // The title area: what the player needs to see to grab the window again.
  const SDL_Rect title{p.x, p.y, std::min(p.width, 120), 40};
  // A placement at x = -200 and 540 wide has its title area from -200 to -80. That misses a
  // display starting at 0, although the window's right part would still reach into it.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&title, &bounds)) return true;
  }
  return false;
}

void WindowHabits::Restore(bool keepSize) {
  if (!window_) return;
  WindowPlacement p = Load(store_);
  if (p.width > 0) {
    if (!keepSize) {
      // Never larger than the display the window lands on.
      SDL_Rect usable;
      // SDL gives a negative index on failure; the first display is used then.
      const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
      if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        p.width = std::min(p.width, std::max(kMinWidth, usable.w));
        // With 1040 usable points a stored height of 1200 becomes 1040. The inner max keeps the
        // limit from falling below the smallest window on a tiny display.
        p.height = std::min(p.height, std::max(kMinHeight, usable.h));
      }
      SDL_SetWindowSize(window_, p.width, p.height);
    }
    if (OnSomeDisplay(p)) SDL_SetWindowPosition(window_, p.x, p.y);
    else SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // The windowed placement to keep: the stored one as applied, else what the window has.
  placement_ = p;
  const bool fullNow = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  // In these cases the stored geometry was not applied as it stands, so the real values are read
  // back. A fullscreen window is not asked, because its size would be that of the display.
  if (p.width <= 0 || keepSize || !OnSomeDisplay(p)) {
    if (!fullNow) SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    if (!fullNow && (p.width <= 0 || keepSize)) SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
  }
  // Comes last because SetFullscreen writes placement_ to the store, so the windowed geometry must
  // be settled first.
  if (p.fullscreen) SetFullscreen(true);
}

void WindowHabits::SetFullscreen(bool on) {
  if (!window_) return;
  // On failure the early return leaves fullscreen_, placement_ and the store as they were, so the
  // next toggle tries the same change again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(std::string("window: cannot ") + (on ? "go fullscreen: " : "leave fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  placement_.fullscreen = on;
  // Back to the windowed placement it had (not every window system puts it back itself).
  if (!on && placement_.width > 0) {
    SDL_SetWindowSize(window_, placement_.width, placement_.height);
    SDL_SetWindowPosition(window_, placement_.x, placement_.y);
  }
  Store(store_, placement_);
}

void WindowHabits::Remember() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // Only the plain windowed placement is worth keeping; fullscreen keeps its own flag.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
  Store(store_, placement_);
}

void WindowHabits::SetFocus(bool focused, bool minimized) {
  // Taken before the flags change, to compare with the state after. A window that loses focus and
  // is then minimised reports true once; restoring it without focus reports nothing, and only the
  // focus coming back reports false.
  const bool was = suspended();
  focused_ = focused;
  minimized_ = minimized;
  if (was != suspended() && onSuspendChanged) onSuspendChanged(suspended());
}

bool WindowHabits::HandleEvent(const SDL_Event& e) {
  if (!window_) return false;
  if (e.type == SDL_KEYDOWN && IsFullscreenKey(e.key)) {
    SetFullscreen(!fullscreen_);
    return true;
  }
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (e.window.event) {
    // Each window event changes one of the two flags and passes the other on unchanged, as the
    // events can come in either order.
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false, minimized_); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true, minimized_); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetFocus(focused_, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: SetFocus(focused_, false); break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: Remember(); break;
    default: break;
  }
  return false;
}

}  // namespace engine
