/*
 * Connects a Text to the localizer's table: a label registers itself, looks up its key and fills
 * in its arguments. The localizer calls Set again after a language change, which is why the key
 * and the arguments are kept.
 */
#include "gui/TLabel.h"

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "gui/TLabelLocalize.h"

void TLabel::Start() {
  if (TLabelLocalize* l = TLabelLocalize::Instance()) {
    l->Add(this);
    registered_ = true;
  }
  // A key given through Set before the start survives this copy, because Set writes both fields.
  _keyLocalization = keyLocalization;
  if (!_keyLocalization.empty()) Set();
}

void TLabel::Set() {
  if (_keyLocalization.empty()) return;
  engine::Text* text = node()->GetComponent<engine::Text>();
  if (!text) return;
  text->text = Fill(TLabelLocalize::isActive() ? TLabelLocalize::Instance()->GetTextByKey(_keyLocalization)
                                               : std::string(TLabelLocalize::kMissingText),
                    args);
}

void TLabel::Set(const std::string& key, std::vector<std::string> arguments) {
  args = std::move(arguments);
  Set(key);
}

std::string TLabel::Fill(std::string value, const std::vector<std::string>& arguments) {
  if (arguments.empty()) return value;
  // One pass from left to right: what an argument puts in is never read as a mark.
  std::string out;
  std::size_t at = 0;
  while (at < value.size()) {
    const std::size_t close = value[at] == '{' ? value.find('}', at) : std::string::npos;
    // Accepts one or two digits between the braces. With the arguments "Ball" and "50", "{1}: {2}"
    // becomes "Ball: 50", while "{0}" and "{3}" stay as written.
    if (close != std::string::npos && close > at + 1 && close - at <= 3) {
      const std::string digits = value.substr(at + 1, close - at - 1);
      const bool number = digits.find_first_not_of("0123456789") == std::string::npos;
      const std::size_t n = number ? std::stoul(digits) : 0;
      if (n >= 1 && n <= arguments.size()) {
        out += arguments[n - 1];
        at = close + 1;
        continue;
      }
    }
    out += value[at++];
  }
  return out;
}

void TLabel::Set(const std::string& text) {
  keyLocalization = text;
  _keyLocalization = text;
  Set();
}

void TLabel::OnDestroy() {
  // Asking isActive first matters: Instance alone would create a new localizer just to remove a
  // label from it.
  if (registered_ && TLabelLocalize::isActive()) TLabelLocalize::Instance()->Remove(this);
  registered_ = false;
}

void TLabel::ReadFields(engine::FieldReader& f) { keyLocalization = f.String("keyLocalization", keyLocalization); }
