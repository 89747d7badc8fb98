#pragma once
// An in-game menu button (boosts, achievements, shop, boss replay) with an optional
// crystal price label that is shown while its boost is not bought.
#include "gui/ButtonCustomNew.h"

class IndicationValue;

class ButtonGameMenu : public ButtonCustomNew {
 public:
  ButtonCustomNewBack* buttonCustomNew = nullptr;
  IndicationValue* IndicationValuePriceUnblock = nullptr;
  TypeIndicationValue* TypeIndication = nullptr;

  void SetListenerForIndicationPrice();
  void UnSetListenerForIndicationPrice();
  void SwitchIndicationPrice(ValuesIndication* v);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  bool priceSubscribed_ = false;
};
