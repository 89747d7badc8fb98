#pragma once
// Type assets: small authored records that stand for the members of the game's closed
// sets (buttons, screens, windows, styles, persisted values). A kind is the record's
// identity: compare pointers, never texts. Two records with equal text are different
// kinds. The records are loaded once (TypeAssetStore) and live for the whole run.
#include <string>

// Kind of a GUI button. The text is the suffix of the button's resource name.
struct TypeButton {
  std::string _text;
};

// Kind of a round button on the table that the ball presses. The text is not read.
struct TypeButtonLevel {
  std::string _text;
};

// Names one persisted value; the text prefixes every storage key of that value, so it
// must be unique and must never change between versions of the game.
struct TypeIndicationValue {
  std::string text;
};

// One GUI screen state. The text is not read.
struct TypeScreen {
  std::string _text;
};

// One table style; the text is the style's name ("wood", "steam", "neon").
struct TypeStyle {
  std::string _text;
};

// One GUI window; the text is the suffix of its resource name "GUI_Window_" + text.
// Pop-up windows open and close without sounds.
struct TypeWindow {
  std::string _text;
  bool isPopup = false;
};

// Kind tag carried by a level-action record; not read by the game.
struct TypeLevelAction {
  std::string _text;
};
