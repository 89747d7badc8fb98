#pragma once
// Words a dialog takes from what it is about, written into its localized labels when
// the scene controller opens it: the ball or level offered and its price, and the lose
// window's reason when a timed round ran out of time.
#include <string>

class WindowGUI;

namespace gui {

// "Buy ball 5 for 1000 coins?" in the dialog's text (ball numbers count from 1).
void NameBallPrice(WindowGUI* dialog, int ballNumber, int price, bool crystals);
// "Play with ball 5?"
void NameBall(WindowGUI* dialog, int ballNumber);
// "Unlock level 5 for 500 coins?" or the boss level for crystals.
void NameLevelPrice(WindowGUI* dialog, const std::string& level, int price, bool crystals);
// The lose window of a round whose time ran out says so.
void TimeRanOut(WindowGUI* dialog);

// Fills a dialog just opened in the popup slot from what is known about it: the ball
// last pressed in the open shop window (shop), or the level button last pressed
// (levelButton, menu only), and whether a timed round ran out of time.
void NameDialog(WindowGUI* dialog, WindowGUI* shop, const std::string& levelButton);

// A price in words, "1000 coins" or "5 crystals", in the form the number asks for.
std::string PriceText(int price, bool crystals);
// Which of the three number forms of the tables' price keys a number takes: "_1" (one),
// "_2" (Russian 2-4, 22-24, …) or "_5" (the rest).
std::string PluralSuffix(int n, bool russian);

}  // namespace gui
