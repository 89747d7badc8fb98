#include "engine/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>

#include "engine/app/App.h"
#include "engine/app/BrowserProbe.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

std::uint64_t g_syncedWrites = 0;

// The page's script (web/pre.js) copies the data folder to persistent storage;
// a copy asked for while one runs is queued behind it.
void SyncSaves() {
  g_syncedWrites = files::WriteCount();
  EM_ASM({
    if (Module.blotballSyncSaves) Module.blotballSyncSaves();
  });
}

void BrowserFrame(void* arg) {
  App& app = *static_cast<App*>(arg);
  const bool more = app.Frame();
  CountPageFrame();
  if (files::WriteCount() != g_syncedWrites) SyncSaves();
  if (!more) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (Module.blotballStopped) Module.blotballStopped();
    });
  }
}

}  // namespace

void RunInBrowser(App& app) {
  g_syncedWrites = files::WriteCount();
  ExposeToPage(app);
  // 0 frames per second: once per display refresh (requestAnimationFrame).
  emscripten_set_main_loop_arg(BrowserFrame, &app, 0, 1);
}

}  // namespace engine
#endif
