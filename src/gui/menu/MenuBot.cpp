#include "gui/menu/MenuBot.h"

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"
#include "gui/ButtonCustomNew.h"
#include "gui/menu/GUIMenu.h"

namespace {

// A button that is in the scene, active and not on its way out.
bool Usable(const ButtonCustomNew* b) {
  return b && !b->IsDestroyPending() && b->node() && !b->node()->IsDestroyPending() && b->node()->activeInHierarchy() &&
         !b->IsDisable();
}

// A menu button is pressable once its menu has shown it.
ButtonCustomNew* FindByName(engine::World& w, const std::string& name) {
  for (ButtonCustomNew* b : w.FindAll<ButtonCustomNew>())
    if (Usable(b) && b->IsVisible() && b->Name == name) return b;
  return nullptr;
}

// Unlike FindByName this does not ask for IsVisible. Kinds are compared by pointer, so the kind
// must come from the same typesButtons table the buttons were given theirs from.
ButtonCustomNew* FindByKind(engine::World& w, const TypeButton* kind) {
  for (ButtonCustomNew* b : w.FindAll<ButtonCustomNew>())
    if (Usable(b) && b->typeButton == kind) return b;
  return nullptr;
}

ValuesIndication* StatesOf(Model& m, const DataGameDefines& d, const std::string& style, bool stars) {
  const TypesIndication& t = d.typesIndication;
  if (style == "wood")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_WOOD_STAR : t.INDICATION_LEVELS_STATES_WOOD);
  if (style == "steam")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_STEAM_STAR : t.INDICATION_LEVELS_STATES_STEAM);
  if (style == "neon")
    return m.GetValuesIndication(stars ? t.INDICATION_LEVELS_STATES_NEON_STAR : t.INDICATION_LEVELS_STATES_NEON);
  return nullptr;
}

// Turns a state index into the button's Name: 0 gives "1", 19 gives "20" and 20 gives "boss".
// FindByName looks the button up by this exact text.
std::string LevelName(int i) { return i == 20 ? std::string("boss") : std::to_string(i + 1); }

}  // namespace

MenuBot* StartMenuBot(engine::World& world, int levels, std::function<void()> quit) {
  MenuBot* bot = world.CreateWith<MenuBot>("MenuBot", nullptr, levels, std::move(quit));
  // The counters and the played set must outlast the switches between menu and game scene, so the
  // node is kept out of scene unloading.
  world.DontDestroyOnLoad(bot->node());
  return bot;
}

void MenuBot::Finish(const std::string& why) {
  // A second call does nothing, so the quit request goes out once; Update also stops on this flag.
  if (finished_) return;
  finished_ = true;
  engine::Log("autoplay: " + why + "; quitting");
  if (quit_) quit_();
  else engine::Input::Of(world()).RequestQuit();
}

void MenuBot::Press(ButtonCustomNew* b, const std::string& what) {
  engine::Log("autoplay: " + what);
  wait_ = kPressPause;
  b->EventClick();
}

// Scans the 21 states up to four times, loosening the condition with each pass, and returns the
// first match. If "1" is open and has stars while "2" is open and untouched, pass 0 skips "1" and
// returns "2". Without a star table no level counts as won, so replays start again from the first
// open one.
std::string MenuBot::PickLevel() const {
  Core* core = Core::Registered();
  if (!core || !core->Model || !core->Data) return {};
  Model& m = *core->Model;
  const std::string& style = m.current_style();
  ValuesIndication* states = StatesOf(m, *core->Data, style, false);
  ValuesIndication* stars = StatesOf(m, *core->Data, style, true);
  if (!states) return {};
  // In order: new and never won, new, lost before (another try), any open level.
  for (int pass = 0; pass < 4; ++pass)
    for (int i = 0; i <= 20; ++i) {
      if (states->GetString(i) != "open") continue;
      const std::string level = LevelName(i);
      const bool fresh = !played_.count(style + " " + level);
      const bool won = stars && stars->GetInt(i) > 0;
      if ((pass == 0 && fresh && !won) || (pass == 1 && fresh) || (pass == 2 && !won) || pass == 3) return level;
    }
  return {};
}

void MenuBot::InMenu() {
  Core* core = Core::Registered();
  GUIMenu* menu = world().FindFirst<GUIMenu>();
  if (!core || !core->Model || !core->Data || !menu) return;
  // The load has been asked for, so the press was accepted; it is counted here and nothing more is
  // pressed while the scene loads.
  if (menu->isLoadingGame()) {
    CountPending();
    return;
  }
  pending_.clear();  // a press that did not start the level is tried again
  if (!menu->isInitDone() || menu->isBlockButtons) return;
  // Being back in the menu means there is no round left to leave.
  leaveRound_ = false;
  Model& m = *core->Model;
  const TypesScreens& s = core->Data->typesScreens;
  if (started_ >= levels_) {
    Finish(std::to_string(started_) + " levels played");
    return;
  }
  if (m.typeScreenCurrent() == s.SCREEN_SELECT_STYLE) {
    // With no current style yet, the wood card is pressed.
    const std::string style = m.current_style().empty() ? std::string("wood") : m.current_style();
    if (ButtonCustomNew* card = FindByName(world(), style)) Press(card, "menu → style " + style);
    return;
  }
  if (m.typeScreenCurrent() != s.SCREEN_SELECT_LEVELS) return;
  const std::string level = PickLevel();
  if (level.empty()) {
    Finish("no open level left to play in " + m.current_style());
    return;
  }
  ButtonCustomNew* button = FindByName(world(), level);
  if (!button) return;  // the level menu is still making its buttons
  pending_ = m.current_style() + " " + level;
  roundEnded_ = false;
  Press(button, "menu → " + m.current_style() + " " + level);
}

// Called from several places for the same press; clearing pending_ makes the later calls do
// nothing.
void MenuBot::CountPending() {
  if (pending_.empty()) return;  // the level press was taken: it counts
  played_.insert(pending_);
  ++started_;
  pending_.clear();
}

void MenuBot::InGame() {
  CountPending();
  Core* core = Core::Registered();
  if (!core || !core->Model || !core->Data) return;
  Model& m = *core->Model;
  const TypesScreens& s = core->Data->typesScreens;
  const TypesButtons& k = core->Data->typesButtons;
  TypeScreen* screen = m.typeScreenCurrent();
  const bool won = screen == s.SCREEN_WINDOW_WIN;
  const bool lost = screen == s.SCREEN_WINDOW_LOSE;
  if (won || lost) {
    if (!roundEnded_) {  // the result shows first; the answer comes a moment later
      roundEnded_ = true;
      wait_ = kPressPause;
      return;
    }
    if (started_ >= levels_) {
      Finish(std::to_string(started_) + " levels played");
      return;
    }
    // Next (after a win) or the replay button (after a loss) leaves the result; the
    // round that follows is left for the menu at once.
    if (ButtonCustomNew* b = FindByKind(world(), won ? k.BUTTON_NEXT : k.BUTTON_HOME)) {
      leaveRound_ = true;
      Press(b, won ? "result → next" : "result → replay");
    }
    return;
  }
  // The flag drops only once the back button is found, so a bar that is not ready is looked for
  // again on the next frame.
  if (leaveRound_ && (screen == s.SCREEN_GAMEPLAY || screen == s.SCREEN_GAMEMENU))
    if (ButtonCustomNew* b = FindByKind(world(), k.BUTTON_BACK)) {
      leaveRound_ = false;
      Press(b, "game → back to the menu");
    }
}

void MenuBot::Update() {
  if (finished_) return;
  // The game scene is up while its input controller, which the round hands the model, lives.
  Core* core = Core::Registered();
  const bool inGame = core && core->Model && core->Model->inputControl.Get() != nullptr;
  if (inGame) CountPending();
  wait_ -= world().time().delta;
  if (wait_ > 0) return;
  if (inGame) InGame();
  else InMenu();
}
