// A window that draws only what changed shows on the screen, frame after frame, exactly
// the frame it drew: with its back buffer kept and only the changed parts shown (a
// software rasteriser on X11), and with a picture of its own copied to the screen. Runs
// in a private Xvfb; skipped where there is none.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
// X11's headers last: their macros clash with other names.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using engine::Color;

constexpr int kW = 120, kH = 90;

// An Xvfb of its own for the test's lifetime, on a display it picks itself (so tests
// running side by side never share one).
class PrivateXvfb {
 public:
  PrivateXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return;
    }
    pid_ = pid;
    // Xvfb writes the display's number once it takes connections; nothing if it fails.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// What the screen shows of the window, R,G,B per pixel (read through the X server).
std::vector<std::uint8_t> ScreenOf(SDL_Window* window) {
  using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  auto getImage = x11 ? reinterpret_cast<GetImage>(dlsym(x11, "XGetImage")) : nullptr;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!getImage || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
  XImage* image = getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, kW, kH, ~0ul, ZPixmap);
  if (!image) return {};
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      rgb.push_back(static_cast<std::uint8_t>(p >> 16));
      rgb.push_back(static_cast<std::uint8_t>(p >> 8));
      rgb.push_back(static_cast<std::uint8_t>(p));
    }
  XDestroyImage(image);
  return rgb;
}

// What the renderer drew, R,G,B per pixel.
std::vector<std::uint8_t> FrameOf(engine::Renderer& r) {
  std::vector<std::uint8_t> rgba, rgb;
  int w = 0, h = 0;
  if (!r.ReadPixels(rgba, w, h)) return {};
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
  return rgb;
}

class WindowRedraw : public ::testing::TestWithParam<bool> {};

TEST_P(WindowRedraw, ScreenShowsEveryFrameDrawn) {
  PrivateXvfb xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "no Xvfb here";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  if (GetParam()) setenv("BLOTBALL_NO_SUB_BUFFER", "1", 1);
  else unsetenv("BLOTBALL_NO_SUB_BUFFER");
  auto r = engine::Renderer::Create(
      {.backend = engine::RenderBackend::OpenGL, .width = kW, .height = kH, .resizable = false, .highDpi = false});
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (!r) GTEST_SKIP() << "no OpenGL window here";
  r->redrawChangedOnly = true;
  r->skipUnchangedFrames = true;
  for (int i = 0; i < 10; ++i) SDL_PumpEvents();  // mapped and exposed
  for (int n = 0; n < 8; ++n) {
    r->BeginFrame(n == 5 ? Color(0.2f, 0, 0) : Color(0, 0, 0.3f));
    r->FillRect(static_cast<float>(4 + std::min(n, 6) * 12), 8, 10, 10, Color(1, 1, 0));  // moves, then stays
    r->FillRect(20, static_cast<float>(70 - n * 6), 30, 8, Color(0, 1, 0, 0.7f));         // moves up the window
    r->FillRect(90, 40, 20, 20, Color(1, 0, 1));                                          // stays
    r->Present();
    EXPECT_EQ(ScreenOf(r->window()), FrameOf(*r)) << "frame " << n;
  }
  r.reset();
  unsetenv("BLOTBALL_NO_SUB_BUFFER");
}

INSTANTIATE_TEST_SUITE_P(Render, WindowRedraw, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OwnPictureCopied" : "BackBufferKept"; });

}  // namespace
