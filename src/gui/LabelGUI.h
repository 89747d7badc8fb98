#pragma once
// A plain value label: shows a string it is given and remembers which persisted value
// it stands for.
#include <string>

#include "core/TypeAssets.h"
#include "gui/ItemGUI.h"

class ValuesIndication;
namespace engine {
class Text;
}

class LabelGUI : public ItemGUI {
 public:
  engine::Text* text = nullptr;
  engine::Text* value = nullptr;
  TypeIndicationValue* typeIndicationValue = nullptr;

  void Value(const std::string& s);
  TypeIndicationValue* Type() const { return type_; }
  void Type(TypeIndicationValue* t) { type_ = t; }
  ValuesIndication* Data() const { return data_; }
  void Data(ValuesIndication* d) { data_ = d; }
  void Reset() override { IsVisible(false); }

  void ReadFields(engine::FieldReader& f) override;

 private:
  TypeIndicationValue* type_ = nullptr;
  ValuesIndication* data_ = nullptr;
};
