/*
 * Drives a fill image from one of the model's boost indications. Start compares typeIndication
 * with the left and right boost indications and registers the matching callback. That callback
 * hands later values to Fill together with the activation time of its own side, and OnDestroy
 * takes the registration back.
 */
#include "gui/ButtonCustomNewBack.h"

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

void ButtonCustomNewBack::Start() {
  Model* m = typeIndication ? gui::GameModel() : nullptr;
  if (!m) return;
  const TypesIndication& t = gui::Data()->typesIndication;
  if (typeIndication == t.INDICATION_BOOST_LEFT)
    m->SetListerIndicationValue(typeIndication, this, &ButtonCustomNewBack::callback_LEFT_BOOST);
  else if (typeIndication == t.INDICATION_BOOST_RIGHT)
    m->SetListerIndicationValue(typeIndication, this, &ButtonCustomNewBack::callback_RIGHT_BOOST);
  else return;
  // Set only after a registration, so OnDestroy removes the indication that was registered even if
  // typeIndication has changed since.
  subscribed_ = typeIndication;
}

void ButtonCustomNewBack::OnDestroy() {
  if (!subscribed_) return;
  if (Model* m = gui::LiveModel()) m->SetListerIndicationValueRemove(subscribed_, this);
  subscribed_ = nullptr;
}

void ButtonCustomNewBack::Fill(ValuesIndication* v, float activateTime) {
  if (!v || !imageFill) return;
  if (v->GetString(0) == "use") {
    imageFill->fillAmount = 1.0f;
    return;
  }
  // A zero activation time would divide by zero: show the boost as ready.
  imageFill->fillAmount = activateTime > 0 ? v->GetFloat(0) / activateTime : 1.0f;
}

void ButtonCustomNewBack::callback_LEFT_BOOST(ValuesIndication* v) {
  if (DataGameDefines* d = gui::Data()) Fill(v, d->TIME_ACTIVATE_LEFT_BOOST);
}

void ButtonCustomNewBack::callback_RIGHT_BOOST(ValuesIndication* v) {
  if (DataGameDefines* d = gui::Data()) Fill(v, d->TIME_ACTIVATE_RIGHT_BOOST);
}

void ButtonCustomNewBack::ReadFields(engine::FieldReader& f) {
  typeStyle = gui::ReadStyle(f, "typeStyle");
  imageFill = f.ComponentRef<engine::UIImage>("imageFill");
  typeIndication = gui::ReadIndication(f, "typeIndication");
}
