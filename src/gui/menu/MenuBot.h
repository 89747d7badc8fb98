#pragma once
// Drives the menu like a player for an unattended run: in the style menu it presses the
// current style's card, in the level menu the first open level it has not played yet
// in this run (preferring levels without stars, then retrying lost ones), and when a round has ended it presses
// the result window's button and then leaves the next round for the menu with the top
// bar's back button. Every press goes through the button itself, as a tap would. After
// the given number of levels it ends the run. Lives across scene loads.
#include <functional>
#include <set>
#include <string>

#include "engine/core/Component.h"

struct TypeScreen;
class ButtonCustomNew;

class MenuBot : public engine::Component {
 public:
  // Seconds between two presses (the screens settle in between).
  static constexpr double kPressPause = 0.4;

  explicit MenuBot(int levels = 1, std::function<void()> quit = {}) : levels_(levels), quit_(std::move(quit)) {}

  int levelsStarted() const { return started_; }
  bool finished() const { return finished_; }

  void Update() override;

 private:
  void InMenu();
  void InGame();
  void Press(ButtonCustomNew* b, const std::string& what);
  void Finish(const std::string& why);
  void CountPending();
  // The next level to play in the current style, or empty.
  std::string PickLevel() const;

  int levels_;
  std::function<void()> quit_;
  int started_ = 0;
  bool finished_ = false;
  bool leaveRound_ = false;  // the next round goes straight back to the menu
  bool roundEnded_ = false;  // the result of the round in play was answered
  double wait_ = 0;
  std::set<std::string> played_;  // style + " " + level
  std::string pending_;           // the level just pressed, until the menu takes it
};

// Puts a menu bot for `levels` levels into the world's persistent scene; it ends the run
// through quit (empty: the engine's input is asked to quit).
MenuBot* StartMenuBot(engine::World& world, int levels, std::function<void()> quit = {});
