#pragma once
// A localized label: sits on a node with a Text and shows the current language's value
// of its key, with "{1}", "{2}"… in the value replaced by the label's arguments (an item's
// name, a price). Registers with the localizer when it starts, leaves it when destroyed.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class TLabel : public engine::Component {
 public:
  std::string keyLocalization;    // authored key
  std::string _keyLocalization;   // key in use
  std::vector<std::string> args;  // put in for {1}, {2}, … of the value

  // Writes the value of the key in use into the node's Text (nothing for an empty key).
  void Set();
  // Switches the label to another key and writes its value.
  void Set(const std::string& text);
  // Switches the label to another key with arguments and writes its value.
  void Set(const std::string& key, std::vector<std::string> arguments);

  // The value with {1}, {2}, … replaced by the arguments (placeholders without one stay).
  static std::string Fill(std::string value, const std::vector<std::string>& arguments);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool registered_ = false;
};
