/*
 * Links a text to the localizer's table by key. Starting registers the label, so a later change of
 * language calls Set() again and the key is looked up afresh.
 */
#include "gui/TLabel.h"

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "gui/TLabelLocalize.h"

void TLabel::Start() {
  // Instance() creates the localizer when there is none, so the first label to start also loads
  // the language tables.
  if (TLabelLocalize* l = TLabelLocalize::Instance()) {
    l->Add(this);
    registered_ = true;
  }
  _keyLocalization = keyLocalization;
  if (!_keyLocalization.empty()) Set();
}

void TLabel::Set() {
  if (_keyLocalization.empty()) return;
  engine::Text* text = node()->GetComponent<engine::Text>();
  if (!text) return;
  text->text = TLabelLocalize::isActive() ? TLabelLocalize::Instance()->GetTextByKey(_keyLocalization)
                                          : std::string(TLabelLocalize::kMissingText);
}

void TLabel::Set(const std::string& text) {
  keyLocalization = text;
  _keyLocalization = text;
  Set();
}

void TLabel::OnDestroy() {
  // isActive() is asked first because Instance() would create a new localizer during teardown.
  if (registered_ && TLabelLocalize::isActive()) TLabelLocalize::Instance()->Remove(this);
  registered_ = false;
}

void TLabel::ReadFields(engine::FieldReader& f) { keyLocalization = f.String("keyLocalization", keyLocalization); }
