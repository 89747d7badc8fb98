#pragma once
// A localized label: sits on a node with a Text and shows the current language's value
// of its key. Registers with the localizer when it starts, leaves it when destroyed.
#include <string>

#include "engine/core/Component.h"

class TLabel : public engine::Component {
 public:
  std::string keyLocalization;   // authored key
  std::string _keyLocalization;  // key in use

  // Writes the value of the key in use into the node's Text (nothing for an empty key).
  void Set();
  // Switches the label to another key and writes its value.
  void Set(const std::string& text);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool registered_ = false;
};
