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
#include <SDL2/SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "engine/render/Renderer.h"
#include "engine/io/Preferences.h"
#include "support/DataFolder.h"
#include "support/ParamName.h"

using namespace engine;

namespace {

// Feeds hand-made SDL events to a window and checks three things: when the game is suspended,
// which keys switch fullscreen, and which placement is stored and restored. The fixture gives its
// tests a real window on SDL's offscreen driver and a preferences store in a data folder; a second
// WindowHabits on the same store plays the part of the next start. The tests further down run a
// whole App instead, push events into SDL's queue from its afterFrame callback, and look at game
// time, sound and pointer positions frame by frame.
class WindowHabitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a video driver already named in the environment, so the tests can
    // be run on a visible one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    store = std::make_unique<Preferences>(data.path() + "/prefs.sqlite");
    window = MakeWindow();
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The windows go while the video subsystem that made them is still up.
    for (SDL_Window* w : windows) SDL_DestroyWindow(w);
    store.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* MakeWindow() {
    SDL_Window* w = SDL_CreateWindow("test", 100, 100, 540, 960, SDL_WINDOW_RESIZABLE);
    // A window that could not be made is not listed for TearDown; the caller gets null and has to
    // check it.
    if (w) windows.push_back(w);
    return w;
  }
  SDL_Event WindowEvent(SDL_WindowEventID id, SDL_Window* w = nullptr) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    // The ID is what ties an event to a window, so passing another window here makes an event that
    // WindowHabits has to ignore.
    e.window.windowID = SDL_GetWindowID(w ? w : window);
    return e;
  }
  static std::pair<int, int> SizeOf(SDL_Window* w) {
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return {width, height};
  }
  static SDL_Event Key(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  // Declared before the store, whose file lies in it: members are destroyed in reverse order, so
  // the store goes first.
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

// HandleEvent gives false even for the events it acts on, so they are not kept from the rest of
// the app. The callback counter tells a real change from a repeated one: losing the focus twice
// suspends the game but must call back once.
TEST_P(WindowFocus, TheGameStandsStillOnlyWhileTheWindowIsInTheBackground) {
  WindowHabits habits(window, *store);
  int changes = 0;
  habits.onSuspendChanged = [&](bool) { ++changes; };
  for (SDL_WindowEventID id : GetParam().events) EXPECT_FALSE(habits.HandleEvent(WindowEvent(id)));
  EXPECT_EQ(habits.suspended(), GetParam().suspended);
  EXPECT_EQ(changes, GetParam().changes);
}

// The game is suspended while the window lacks the focus or is minimised, and goes on when neither
// holds. In RestoredWithoutFocus the focus loss makes the one change; minimising adds none, and
// restoring ends the minimising but not the missing focus, so the game stays suspended with a
// count of 1.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowFocus,
    ::testing::Values(FocusCase{"Nothing", {}, false, 0}, FocusCase{"FocusLost", {SDL_WINDOWEVENT_FOCUS_LOST}, true, 1},
                      FocusCase{"FocusBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false, 2},
                      FocusCase{"Minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, 1},
                      FocusCase{"Restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false, 2},
                      FocusCase{"RestoredWithoutFocus",
                                {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                true,
                                1},
                      FocusCase{
                          "FocusWhileMinimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, true, 1},
                      FocusCase{"LostTwice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, true, 1}),
    test_support::ParamName());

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
  // Expected both as HandleEvent's answer, which keeps the key from the game, and as the
  // fullscreen state afterwards.
  bool toggles;
};

class FullscreenKeys : public WindowHabitsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FullscreenKeys, ToggleAndAreKeptFromTheGame) {
  const KeyCase& c = GetParam();
  WindowHabits habits(window, *store);
  EXPECT_EQ(habits.HandleEvent(Key(c.code, c.mod, c.repeat)), c.toggles);
  EXPECT_EQ(habits.fullscreen(), c.toggles);
  // A key that toggles nothing must leave this reading 0, the same as windowed.
  EXPECT_EQ(store->GetInt("window_fullscreen"), c.toggles ? 1 : 0);
  if (c.toggles) {
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    // Sent without the repeat flag, so it counts as a new press and undoes the first.
    EXPECT_TRUE(habits.HandleEvent(Key(c.code, c.mod)));  // and back
    EXPECT_FALSE(habits.fullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  }
}

// Enter counts with either Alt key and on the keypad too, but not alone. A held key sends further
// key-down events marked as repeats; if those counted, holding F11 would flip the window back and
// forth.
INSTANTIATE_TEST_SUITE_P(Keys, FullscreenKeys,
                         ::testing::Values(KeyCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, false, true},
                                           KeyCase{"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, false, true},
                                           KeyCase{"AltKeypadEnter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, true},
                                           KeyCase{"EnterAlone", SDL_SCANCODE_RETURN, KMOD_NONE, false, false},
                                           KeyCase{"EscapeIsNotOurs", SDL_SCANCODE_ESCAPE, KMOD_NONE, false, false},
                                           KeyCase{"HeldF11RepeatsNothing", SDL_SCANCODE_F11, KMOD_NONE, true, false}),
                         test_support::ParamName());

// Goes through three starts on one store: the first records a windowed placement and ends in
// fullscreen, the second leaves fullscreen and enters it again, and the last ones restore into
// newly made windows.
TEST_F(WindowHabitsTest, TheWindowedPlacementComesBackAtTheNextStart) {
  {
    WindowHabits habits(window, *store);
    // SDL's own call changes the window, and the event is then handed over by hand, since no event
    // loop runs here.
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
    // The argument says whether a size was given on the command line; false lets the stored
    // placement take effect.
    habits.Restore(false);
    habits.SetFullscreen(false);
    // 420 by 720 was the last size before fullscreen. Getting 1920 by 1080 here would mean the
    // fullscreen size had overwritten it.
    EXPECT_EQ(SizeOf(window), std::make_pair(420, 720));
    // Back to fullscreen, so that Load has to give the fullscreen flag together with the windowed
    // size and position.
    habits.SetFullscreen(true);
  }
  const WindowPlacement p = WindowHabits::Load(*store);
  EXPECT_EQ(p.width, 420);
  EXPECT_EQ(p.height, 720);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 30);
  EXPECT_TRUE(p.fullscreen);

  // A new window starts at 540 by 960 and windowed, so fullscreen here can come from the store
  // alone.
  SDL_Window* full = MakeWindow();
  WindowHabits fullscreen(full, *store);
  fullscreen.Restore(false);
  EXPECT_TRUE(fullscreen.fullscreen());
  EXPECT_NE(SDL_GetWindowFlags(full) & SDL_WINDOW_FULLSCREEN, 0u);

  // The fields are x, y, width, height and fullscreen. Writing them directly clears the fullscreen
  // flag, so the position and size can be read from a plain window.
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
  // With true the stored 700 by 1200 is passed over and the window keeps the size it was made
  // with.
  habits.Restore(true);
  EXPECT_EQ(SizeOf(window), std::make_pair(540, 960));
}

// The two expectations are independent: Load judges the size, OnSomeDisplay the place. TooSmall
// lies on a display but has no usable size, while OffEveryDisplay has a good size at a place no
// display covers.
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
  // Load reports a refused size as a width that is not above 0, so callers test the width before
  // using the rest.
  EXPECT_EQ(p.width > 0, c.usable);
  EXPECT_EQ(WindowHabits::OnSomeDisplay(c.stored), c.onDisplay);
  WindowHabits habits(window, *store);
  habits.Restore(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Whatever was stored, the window must end up no smaller than the minimum, also when Restore had
  // nothing usable.
  EXPECT_GE(w, WindowHabits::kMinWidth);
  EXPECT_GE(h, WindowHabits::kMinHeight);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredPlacement,
                         ::testing::Values(StoredCase{"Plain", {50, 50, 540, 960, false}, true, true},
                                           StoredCase{"TooSmall", {50, 50, 20, 30, false}, false, true},
                                           StoredCase{"Absurd", {50, 50, 540, 900000, false}, false, true},
                                           StoredCase{
                                               "OffEveryDisplay", {-60000, -60000, 540, 960, false}, true, false}),
                         test_support::ParamName());

TEST_F(WindowHabitsTest, AStoredSizeLargerThanTheDisplayIsShrunkToIt) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  WindowHabits::Store(*store, {0, 0, usable.w + 300, usable.h + 500, false});
  WindowHabits habits(window, *store);
  habits.Restore(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // The minimum wins over the display: on a display narrower than kMinWidth the window may stay
  // wider than the usable area.
  EXPECT_LE(w, std::max(usable.w, WindowHabits::kMinWidth));
  EXPECT_LE(h, std::max(usable.h, WindowHabits::kMinHeight));
}

TEST_F(WindowHabitsTest, NothingStoredLeavesTheWindowAsMade) {
  WindowHabits habits(window, *store);
  habits.Restore(false);
  EXPECT_EQ(SizeOf(window), std::make_pair(540, 960));
  // Restore must not write the defaults back, or a start without a stored size would look like one
  // with a size.
  EXPECT_FALSE(store->HasKey("window_width"));
}

// The whole app: while its window is in the background no game time passes and the
// sound is held; both come back with the focus.
TEST(AppInBackground, TimeStandsStillAndSoundIsHeldUntilTheFocusReturns) {
  test_support::DataFolder data;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  AppOptions o;
  // Run ends by itself after this many frames, which leaves room for the four events sent below
  // and some frames after the return.
  o.frames = 16;
  App app(o);
  ASSERT_TRUE(app.Init());
  ASSERT_NE(app.windowHabits(), nullptr);
  ASSERT_TRUE(app.world().Service<Audio>().isOpen());
  // A looping sound of silence on a channel of its own.
  std::vector<Uint8> silence(4096, 0);
  // SDL_mixer does not copy this buffer: the chunk points into the vector, which must neither be
  // resized nor go away while the chunk is in use.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  ASSERT_NE(chunk, nullptr);
  // The first -1 takes a free channel, the second loops without end. Played once, 4096 bytes would
  // be over long before the last frame, and the checks on the channel would mean nothing.
  const int channel = Mix_PlayChannel(-1, chunk, -1);
  ASSERT_GE(channel, 0) << Mix_GetError();
  const Uint32 id = SDL_GetWindowID(app.renderer()->window());
  auto push = [id](SDL_WindowEventID ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    e.window.windowID = id;
    // SDL copies the event into its queue, so a local one will do.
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
  // The focus goes after frame 3 and returns after frame 9. The window is minimised and restored
  // in between, and the restore alone must not wake the app, because the focus is still missing
  // then.
  app.afterFrame = [&](App& a) {
    seen.push_back({a.world().time().time, a.suspended(), Mix_Paused(channel) == 1});
    if (seen.size() == 3) push(SDL_WINDOWEVENT_FOCUS_LOST);
    if (seen.size() == 6) push(SDL_WINDOWEVENT_MINIMIZED);
    if (seen.size() == 8) push(SDL_WINDOWEVENT_RESTORED);
    if (seen.size() == 9) push(SDL_WINDOWEVENT_FOCUS_GAINED);
  };
  EXPECT_EQ(app.Run(), 0);
  ASSERT_FALSE(seen.empty());
  int stillFrames = 0;
  // Starts at 1 because a frame is compared with the one before it.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].held, seen[i].suspended) << "frame " << i;
    if (seen[i].suspended) {
      ++stillFrames;
      // Exact equality is meant: a suspended frame adds no time at all, not just a little.
      EXPECT_EQ(seen[i].time, seen[i - 1].time) << "frame " << i;
    } else {
      EXPECT_GT(seen[i].time, seen[i - 1].time) << "frame " << i;
      // The first frame back does not make up for the time spent away.
      EXPECT_LT(seen[i].time - seen[i - 1].time, 0.2) << "frame " << i;
    }
  }
  // If each event is acted on in the next frame, frames 4 to 9 stand still, which makes six; five
  // leaves room for one late delivery.
  EXPECT_GE(stillFrames, 5);
  EXPECT_FALSE(seen.back().suspended);
  // Mix_Playing counts paused channels too. That the sound is no longer held follows from the loop
  // above together with the last frame not being suspended.
  EXPECT_EQ(Mix_Playing(channel), 1) << "the sound goes on after the return";
  // The vector is destroyed before the app at the end of the test, so the looping channel has to
  // stop reading it first.
  Mix_HaltChannel(channel);
  Mix_FreeChunk(chunk);
}

}  // namespace

namespace {

// A portrait game in a window of any shape: wider than 9:16 the frame keeps its shape
// in the middle with bars beside it, and the mouse and fingers land where they point.
struct ShapeCase {
  const char* name;
  int width, height;     // window points
  // For a window of 900 by 640 the frame is 640 * 9 / 16 = 360 wide and keeps the full height.
  int frameW, frameH;    // the frame the game draws, in pixels
  int clickX, clickY;    // a click in the window
  float frameX, frameY;  // where it lands on the frame
};

class WindowShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WindowShape, TheFrameKeepsItsShapeAndTheMouseFollowsIt) {
  const ShapeCase& c = GetParam();
  test_support::DataFolder data;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  AppOptions o;
  o.width = c.width;
  o.height = c.height;
  // Marks the size as asked for, so that the case's own width and height decide the window.
  o.sizeGiven = true;
  // The first frame sends the events, the other two are there to receive them.
  o.frames = 3;
  App app(o);
  ASSERT_TRUE(app.Init());
  Renderer& r = *app.renderer();
  EXPECT_EQ(r.outputWidth(), c.frameW);
  EXPECT_EQ(r.outputHeight(), c.frameH);
  EXPECT_EQ(r.letterboxed(), c.frameW != c.width);
  const Uint32 id = SDL_GetWindowID(r.window());
  // Starts outside the frame, so a press that does not arrive fails the checks below instead of
  // passing by chance.
  Vec2 landed{-1, -1}, touched{-1, -1};
  int frame = 0;
  app.afterFrame = [&](App& a) {
    Input& in = Input::Of(a.world());
    if (++frame == 1) {
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = c.clickX;
      e.button.y = c.clickY;
      SDL_PushEvent(&e);
      // A finger at the same place (fingers come normalised to the window).
      SDL_Event f{};
      f.type = SDL_FINGERDOWN;
      f.tfinger.windowID = id;
      f.tfinger.fingerId = 7;
      // For the click at x 280 in a window 900 wide this is about 0.311. The app has to scale it
      // back to 280 and take off the bar of (900 - 360) / 2 = 270, which gives 10 on the frame.
      f.tfinger.x = static_cast<float>(c.clickX) / c.width;
      f.tfinger.y = static_cast<float>(c.clickY) / c.height;
      SDL_PushEvent(&f);
    } else {
      // The mouse is pointer 0 and the finger pointer 1, whatever ID the finger carries.
      if (in.IsPointerDown(0)) landed = in.PointerPosition(0);
      if (in.IsPointerDown(1)) touched = in.PointerPosition(1);
    }
  };
  ASSERT_EQ(app.Run(), 0);
  EXPECT_NEAR(landed.x, c.frameX, 1.5f);
  EXPECT_NEAR(landed.y, c.frameY, 1.5f);
  EXPECT_NEAR(touched.x, c.frameX, 1.5f);
  EXPECT_NEAR(touched.y, c.frameY, 1.5f);
}

// A window narrower than 9:16 gets no bars: 300 by 640 is drawn in full and clicks pass through
// unchanged. In the wide one x moves by 270, so 450 becomes 180, while y stays as it is.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(ShapeCase{"Portrait", 360, 640, 360, 640, 180, 320, 180, 320},
                                           ShapeCase{"NarrowerThanTheFrame", 300, 640, 300, 640, 30, 600, 30, 600},
                                           ShapeCase{"Wide", 900, 640, 360, 640, 450, 320, 180, 320},
                                           ShapeCase{"WideClickNearTheFrameEdge", 900, 640, 360, 640, 280, 40, 10, 40}),
                         test_support::ParamName());

}  // namespace
