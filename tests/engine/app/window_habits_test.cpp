// The desktop window's habits, driven by SDL events as the window system sends them:
// focus and minimising make the game stand still, F11 and Alt+Enter toggle fullscreen,
// and the windowed size and position come back at the next start.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/WindowHabits.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/io/Preferences.h"
#include "support/DataFolder.h"

using namespace engine;

namespace {

class WindowHabitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    store = std::make_unique<Preferences>(data.path() + "/prefs.sqlite");
    window = MakeWindow();
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    for (SDL_Window* w : windows) SDL_DestroyWindow(w);
    store.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* MakeWindow() {
    SDL_Window* w = SDL_CreateWindow("test", 100, 100, 540, 960, SDL_WINDOW_RESIZABLE);
    if (w) windows.push_back(w);
    return w;
  }
  SDL_Event WindowEvent(SDL_WindowEventID id, SDL_Window* w = nullptr) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = SDL_GetWindowID(w ? w : window);
    return e;
  }
  static SDL_Event Key(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  test_support::DataFolder data;
  std::unique_ptr<Preferences> store;
  SDL_Window* window = nullptr;
  std::vector<SDL_Window*> windows;
};

struct FocusCase {
  const char* name;
  std::vector<SDL_WindowEventID> events;
  bool suspended;
  int changes;  // how often the game was told to stop or go on
};

class WindowFocus : public WindowHabitsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(WindowFocus, TheGameStandsStillOnlyWhileTheWindowIsInTheBackground) {
  WindowHabits habits(window, *store);
  int changes = 0;
  habits.onSuspendChanged = [&](bool) { ++changes; };
  for (SDL_WindowEventID id : GetParam().events) EXPECT_FALSE(habits.HandleEvent(WindowEvent(id)));
  EXPECT_EQ(habits.suspended(), GetParam().suspended);
  EXPECT_EQ(changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowFocus,
    ::testing::Values(
        FocusCase{"Nothing", {}, false, 0},
        FocusCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, true, 1},
        FocusCase{"FocusBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false, 2},
        FocusCase{"Minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, 1},
        FocusCase{"Restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, 2},
        FocusCase{"RestoredWithoutFocus",
                  {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true, 1},
        FocusCase{"FocusWhileMinimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, true, 1},
        FocusCase{"LostTwice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHabitsTest, EventsOfAnotherWindowAreNotOurs) {
  SDL_Window* other = MakeWindow();
  ASSERT_NE(other, nullptr);
  WindowHabits habits(window, *store);
  habits.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, other));
  EXPECT_FALSE(habits.suspended());
}

struct KeyCase {
  const char* name;
  SDL_Scancode code;
  Uint16 mod;
  bool repeat;
  bool toggles;
};

class FullscreenKeys : public WindowHabitsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FullscreenKeys, ToggleAndAreKeptFromTheGame) {
  const KeyCase& c = GetParam();
  WindowHabits habits(window, *store);
  EXPECT_EQ(habits.HandleEvent(Key(c.code, c.mod, c.repeat)), c.toggles);
  EXPECT_EQ(habits.fullscreen(), c.toggles);
  EXPECT_EQ(store->GetInt("window_fullscreen"), c.toggles ? 1 : 0);
  if (c.toggles) {
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(habits.HandleEvent(Key(c.code, c.mod)));  // and back
    EXPECT_FALSE(habits.fullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FullscreenKeys,
    ::testing::Values(KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, false, true},
                      KeyCase{"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, false, true},
                      KeyCase{"AltKeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, true},
                      KeyCase{"EnterAlone", SDL_SCANCODE_RETURN, KMOD_NONE, false, false},
                      KeyCase{"EscapeIsNotOurs", SDL_SCANCODE_ESCAPE, KMOD_NONE, false, false},
                      KeyCase{"HeldF11RepeatsNothing", SDL_SCANCODE_F11, KMOD_NONE, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHabitsTest, TheWindowedPlacementComesBackAtTheNextStart) {
  {
    WindowHabits habits(window, *store);
    SDL_SetWindowSize(window, 420, 720);
    habits.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_SetWindowPosition(window, 40, 30);
    habits.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MOVED));
    habits.SetFullscreen(true);
    SDL_SetWindowSize(window, 1920, 1080);  // what fullscreen reports is not the windowed size
    habits.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  }
  {
    // Leaving fullscreen puts the windowed placement back.
    WindowHabits habits(window, *store);
    habits.Restore(false);
    habits.SetFullscreen(false);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 420);
    EXPECT_EQ(h, 720);
    habits.SetFullscreen(true);
  }
  const WindowPlacement p = WindowHabits::Load(*store);
  EXPECT_EQ(p.width, 420);
  EXPECT_EQ(p.height, 720);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 30);
  EXPECT_TRUE(p.fullscreen);

  SDL_Window* full = MakeWindow();
  WindowHabits fullscreen(full, *store);
  fullscreen.Restore(false);
  EXPECT_TRUE(fullscreen.fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(full) & SDL_WINDOW_FULLSCREEN, 0u);

  WindowHabits::Store(*store, {40, 30, 420, 720, false});
  SDL_Window* next = MakeWindow();
  WindowHabits restored(next, *store);
  restored.Restore(false);
  EXPECT_FALSE(restored.fullscreen());
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(next, &w, &h);
  SDL_GetWindowPosition(next, &x, &y);
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 720);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
}

TEST_F(WindowHabitsTest, ASizeGivenOnTheCommandLineWinsOverTheStoredOne) {
  WindowHabits::Store(*store, {10, 20, 700, 1200, false});
  WindowHabits habits(window, *store);
  habits.Restore(true);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
}

struct StoredCase {
  const char* name;
  WindowPlacement stored;
  bool usable;     // Load gives a size
  bool onDisplay;  // OnSomeDisplay
};

class StoredPlacement : public WindowHabitsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPlacement, DamagedOrLostPlacementsAreNotUsed) {
  const StoredCase& c = GetParam();
  WindowHabits::Store(*store, c.stored);
  const WindowPlacement p = WindowHabits::Load(*store);
  EXPECT_EQ(p.width > 0, c.usable);
  EXPECT_EQ(WindowHabits::OnSomeDisplay(c.stored), c.onDisplay);
  WindowHabits habits(window, *store);
  habits.Restore(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_GE(w, WindowHabits::kMinWidth);
  EXPECT_GE(h, WindowHabits::kMinHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredPlacement,
    ::testing::Values(StoredCase{"Plain", {50, 50, 540, 960, false}, true, true},
                      StoredCase{"TooSmall", {50, 50, 20, 30, false}, false, true},
                      StoredCase{"Absurd", {50, 50, 540, 900000, false}, false, true},
                      StoredCase{"OffEveryDisplay", {-60000, -60000, 540, 960, false}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHabitsTest, AStoredSizeLargerThanTheDisplayIsShrunkToIt) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  WindowHabits::Store(*store, {0, 0, usable.w + 300, usable.h + 500, false});
  WindowHabits habits(window, *store);
  habits.Restore(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_LE(w, std::max(usable.w, WindowHabits::kMinWidth));
  EXPECT_LE(h, std::max(usable.h, WindowHabits::kMinHeight));
}

TEST_F(WindowHabitsTest, NothingStoredLeavesTheWindowAsMade) {
  WindowHabits habits(window, *store);
  habits.Restore(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_FALSE(store->HasKey("window_width"));
}

// The whole app: while its window is in the background no game time passes and the
// sound is held; both come back with the focus.
TEST(AppInBackground, TimeStandsStillAndSoundIsHeldUntilTheFocusReturns) {
  test_support::DataFolder data;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  AppOptions o;
  o.frames = 16;
  App app(o);
  ASSERT_TRUE(app.Init());
  ASSERT_NE(app.windowHabits(), nullptr);
  const Uint32 id = SDL_GetWindowID(app.renderer()->window());
  auto push = [id](SDL_WindowEventID ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    e.window.windowID = id;
    SDL_PushEvent(&e);
  };
  // Frame by frame: the game time after the frame, whether the app stood still and
  // whether the sound was held. Events are sent at fixed frames; when SDL hands them
  // over does not matter, only what the app does while it is in the background.
  struct Seen {
    double time;
    bool suspended, held;
  };
  std::vector<Seen> seen;
  app.afterFrame = [&](App& a) {
    seen.push_back({a.world().time().time, a.suspended(), a.world().Service<Audio>().held()});
    if (seen.size() == 3) push(SDL_WINDOWEVENT_FOCUS_LOST);
    if (seen.size() == 6) push(SDL_WINDOWEVENT_MINIMIZED);
    if (seen.size() == 8) push(SDL_WINDOWEVENT_RESTORED);
    if (seen.size() == 9) push(SDL_WINDOWEVENT_FOCUS_GAINED);
  };
  EXPECT_EQ(app.Run(), 0);
  ASSERT_FALSE(seen.empty());
  int stillFrames = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].held, seen[i].suspended) << "frame " << i;
    if (seen[i].suspended) {
      ++stillFrames;
      EXPECT_EQ(seen[i].time, seen[i - 1].time) << "frame " << i;
    } else {
      EXPECT_GT(seen[i].time, seen[i - 1].time) << "frame " << i;
      // The first frame back does not make up for the time spent away.
      EXPECT_LT(seen[i].time - seen[i - 1].time, 0.2) << "frame " << i;
    }
  }
  EXPECT_GE(stillFrames, 5);
  EXPECT_FALSE(seen.back().suspended);
}

}  // namespace
