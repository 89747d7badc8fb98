#pragma once
// The shop's rules, shared by the menu and the game scene: what pressing a shop ball
// offers, what buying a ball or unlocking a level costs and does, and how a button's
// name reads as a number. A purchase is made only when it is paid: a price that is
// unknown or negative buys nothing, and a balance spent since the offer buys nothing.
#include <optional>
#include <string>
#include <string_view>

class Model;
class ValuesIndication;
struct TypeScreen;
struct TypeWindow;

namespace shop {

// The number a button's name stands for ("7" → 7); nothing for any other name.
std::optional<int> NumberOf(std::string_view name);

// The dialog a press leads to; both empty when the press opens nothing.
struct Offer {
  TypeScreen* screen = nullptr;
  TypeWindow* window = nullptr;
};

// Pressing shop ball `index` (zero-based): the unlock dialog when the balance covers its
// price, else the matching "not enough" dialog; a ball won by videos starts its video
// here; an owned ball other than the selected one offers to select it.
Offer PressBall(Model& model, int index);

// Buys shop ball `index`: pays its price, marks it owned and selects it. False, with
// nothing changed, when it is not for sale or not paid.
bool BuyBall(Model& model, int index);

// The current style's level-state value ("open", "close", ...), or its stars value.
ValuesIndication* LevelStates(Model& model);
ValuesIndication* LevelStars(Model& model);

// The level button's index ("1".."20" → 0..19, "boss" → 20); nothing for other names.
std::optional<int> LevelIndex(std::string_view levelButton);

// Whether the balance covers unlocking the level (boss in crystals, else coins) of the
// current style; never for a level without a valid price.
bool CanUnlockLevel(Model& model, std::string_view levelButton);

// Unlocks the level of the current style: pays, marks it "open" and counts the daily
// unlock. False, with nothing changed, when it is not paid.
bool UnlockLevel(Model& model, std::string_view levelButton);

// What a "yes" on a shop dialog did: exchanged crystals and coins (either way), or
// selected the owned ball the dialog offered.
// Refused: an exchange dialog answered when the balance no longer covers it; it closes
// like an exchange but pays nothing.
enum class Confirmed { Nothing, Exchanged, Refused, BallSelected };

// Answers "yes" on the dialog of `screen`; `ball` is the ball the select dialog offers.
// Nothing for a screen that is not one of these dialogs.
Confirmed Confirm(Model& model, TypeScreen* screen, int ball);

}  // namespace shop
