#pragma once
// What the web page (and its automated test) can ask the running game: how many frames
// ran, which scene is active, whether a named node is shown, and stored preference
// values. Browser build only.

namespace engine {

class App;

#ifdef __EMSCRIPTEN__
// Lets the page's exported functions (blotball_frames, blotball_scene,
// blotball_node_active, blotball_pref_int, blotball_pref_string) read this app.
void ExposeToPage(App& app);
// Counts one finished frame.
void CountPageFrame();
#endif

}  // namespace engine
