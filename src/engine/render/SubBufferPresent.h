#pragma once
// Shows parts of a window's frame without swapping its buffers, where the GL driver is a
// software rasteriser on X11 that offers it (Mesa's GLX_MESA_copy_sub_buffer): the frame
// is drawn straight into the back buffer, which then keeps its pixels from frame to
// frame, and only the rectangles that changed are copied to the screen. This saves a
// full-screen copy and a full-screen swap per frame, which on a software rasteriser cost
// more than drawing the changes. Elsewhere (a GPU, Wayland, EGL, a browser) it is not
// available and the window swaps as usual.
#include <memory>
#include <span>

#include "engine/render/FrameDamage.h"

struct SDL_Window;

namespace engine {

class SubBufferPresent {
 public:
  // Null when the window's current GL context cannot copy parts of its back buffer, or
  // renders on a GPU (where swapping is cheap and copying parts may tear).
  static std::unique_ptr<SubBufferPresent> ForCurrentContext(SDL_Window* window);

  // Copies these rectangles (pixels from the top left of a drawable of this height) of
  // the back buffer to the screen.
  void Show(std::span<const FrameDamage::Rect> rects, int drawableHeight);

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  SubBufferPresent() = default;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  CopySubBuffer copy_ = nullptr;
};

}  // namespace engine
