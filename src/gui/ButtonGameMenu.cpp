/*
 * Adds a price label that follows a boost value to the base button. Start takes the value from the
 * label and subscribes if it is one of the two boosts; SwitchIndicationPrice then hides the label
 * while the first flag is true.
 */
#include "gui/ButtonGameMenu.h"

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/io/FieldReader.h"
#include "gui/ButtonCustomNewBack.h"
#include "gui/GuiSupport.h"
#include "gui/IndicationValue.h"

void ButtonGameMenu::Start() {
  // Init is called directly and not through the base Start, so this class makes no video timer
  // subscription.
  Init();
  if (IndicationValuePriceUnblock) {
    TypeIndication = IndicationValuePriceUnblock->TypeIndicationValue_;
    SetListenerForIndicationPrice();
  }
}

void ButtonGameMenu::SetListenerForIndicationPrice() {
  DataGameDefines* d = TypeIndication ? gui::Data() : nullptr;
  if (!d || priceSubscribed_) return;
  const TypesIndication& t = d->typesIndication;
  if (TypeIndication != t.INDICATION_BOOST_LEFT && TypeIndication != t.INDICATION_BOOST_RIGHT) return;
  if (Model* m = gui::GameModel()) {
    priceSubscribed_ = true;
    m->SetListerIndicationValue(TypeIndication, this, &ButtonGameMenu::SwitchIndicationPrice);
  }
}

void ButtonGameMenu::UnSetListenerForIndicationPrice() {
  if (!priceSubscribed_) return;
  // Removal goes by the current TypeIndication, so the field must not change between subscribing
  // and this call.
  if (Model* m = gui::LiveModel()) m->SetListerIndicationValueRemove(TypeIndication, this);
  priceSubscribed_ = false;
}

void ButtonGameMenu::SwitchIndicationPrice(ValuesIndication* v) {
  if (v && IndicationValuePriceUnblock) IndicationValuePriceUnblock->IsVisible(!v->GetBool(0));
}

void ButtonGameMenu::OnDestroy() {
  UnSetListenerForIndicationPrice();
  // The base call also raises eventDestroy, on which GUILoader detaches its handlers.
  ButtonCustomNew::OnDestroy();
}

void ButtonGameMenu::ReadFields(engine::FieldReader& f) {
  ReadButtonFields(f);
  buttonCustomNew = f.ComponentRef<ButtonCustomNewBack>("buttonCustomNew");
  IndicationValuePriceUnblock = f.ComponentRef<IndicationValue>("IndicationValuePriceUnblock");
}
