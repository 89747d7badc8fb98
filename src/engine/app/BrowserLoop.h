#pragma once
// The frame loop inside a web page: the browser calls one app frame per display
// refresh, and after every frame that wrote to the data folder (and when the page is
// hidden) the folder is copied to the browser's persistent storage.

namespace engine {

class App;

#ifdef __EMSCRIPTEN__
// Hands the app's frames to the browser. Does not return to the caller: the page keeps
// running the frames, and main's objects stay alive with it.
void RunInBrowser(App& app);
#endif

}  // namespace engine
