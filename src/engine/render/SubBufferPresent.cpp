/*
 * Copies changed rectangles of an X11 window's back buffer to the screen in place of a swap.
 * ForCurrentContext checks the platform, driver and extension and records the display, drawable
 * and function that Show then uses without further checks. The window's GL context must be current
 * during that call.
 */
#include "engine/render/SubBufferPresent.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace engine {

std::unique_ptr<SubBufferPresent> SubBufferPresent::ForCurrentContext(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
  // Setting the variable to any value, even an empty one, turns this path off.
  if (!window || std::getenv("BLOTBALL_NO_SUB_BUFFER")) return nullptr;
  SDL_SysWMinfo wm;
  // SDL reads the version the caller was built with from this field, so it has to be filled in
  // before the query.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  using QueryExtensions = const char* (*)(void*, int);
  using CurrentContext = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  // Looked up at run time, so the program needs no direct link to GLX and a missing function just
  // yields null.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  auto queryExtensions = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  auto currentDrawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!getString || !queryExtensions || !currentContext || !currentDrawable || !copy) return nullptr;
  if (!currentContext()) return nullptr;  // GL through EGL, not GLX
  const auto* renderer = reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */));
  if (!renderer || (!std::strstr(renderer, "llvmpipe") && !std::strstr(renderer, "softpipe"))) return nullptr;
  const char* extensions = queryExtensions(wm.info.x11.display, 0);
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
  const unsigned long drawable = currentDrawable();
  if (!drawable) return nullptr;
  std::unique_ptr<SubBufferPresent> p(new SubBufferPresent());
  p->display_ = wm.info.x11.display;
  p->drawable_ = drawable;
  p->copy_ = copy;
  return p;
#else
  (void)window;
  return nullptr;
#endif
}

// Empty rectangles are skipped. At height 1080, rows 100 to 150 become y = 1080 - 150 = 930 with
// height 50.
void SubBufferPresent::Show(std::span<const FrameDamage::Rect> rects, int drawableHeight) {
  // GLX counts rows from the bottom.
  for (const FrameDamage::Rect& r : rects)
    if (!r.empty()) copy_(display_, drawable_, r.x0, drawableHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace engine
