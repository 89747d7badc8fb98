/*
 * Fills a text with either a boost's price beside the crystal amount or a time in minutes and
 * seconds. Start registers the crystal listener for each item, but the timer listener only for
 * items of the ad timer type. The crystal path picks the price by the item's own type and style;
 * the timer path rebuilds the text only when the minute or second differs from the last one shown.
 */
#include "gui/IndicationValue.h"

#include <cmath>
#include <string>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

void IndicationValue::Start() {
  str_timer.clear();
  str_timer.reserve(10);
  Model* m = gui::GameModel();
  if (!m) return;
  const TypesIndication& t = gui::Data()->typesIndication;
  listeners_.Listen(*m, t.INDICATION_CRYSTAL, this, &IndicationValue::UpdateValueIndication);
  if (TypeIndicationValue_ == t.INDICATION_TIMER_ADS)
    listeners_.Listen(*m, t.INDICATION_TIMER_ADS, this, &IndicationValue::UpdateValueIndication_TIMER_ADS);
}

void IndicationValue::OnDestroy() { listeners_.Stop(); }

void IndicationValue::UpdateValueIndication(ValuesIndication* v) {
  DataGameDefines* d = gui::Data();
  if (!v || !d) return;
  const int crystals = v->GetInt(0);
  const TypesStyles& s = d->styles;
  const TypesIndication& t = d->typesIndication;
  const PricesValue& p = d->pricesValue;
  const bool left = TypeIndicationValue_ == t.INDICATION_BOOST_LEFT;
  const bool right = TypeIndicationValue_ == t.INDICATION_BOOST_RIGHT;
  // Items of other types hear of crystal changes too, and leave their text alone.
  if (!left && !right) return;
  int price = 0;
  if (TypeStyle_ == s.STYLE_WOOD) price = left ? p.PRICE_CRYSTAL_WOOD_LEFT_BOOST : p.PRICE_CRYSTAL_WOOD_RIGHT_BOOST;
  else if (TypeStyle_ == s.STYLE_STEAM)
    price = left ? p.PRICE_CRYSTAL_STEAM_LEFT_BOOST : p.PRICE_CRYSTAL_STEAM_RIGHT_BOOST;
  else if (TypeStyle_ == s.STYLE_NEON)
    price = left ? p.PRICE_CRYSTAL_NEON_LEFT_BOOST : p.PRICE_CRYSTAL_NEON_RIGHT_BOOST;
  else return;
  // The price is negated for display: a price of -50 with 120 crystals reads "50/120".
  if (textValue) textValue->text = std::to_string(-price) + "/" + std::to_string(crystals);
}

void IndicationValue::UpdateValueIndication_TIMER_ADS(ValuesIndication* v) {
  // A report whose first flag is false leaves the last time standing.
  if (!v || !v->GetBool(0)) return;
  const float seconds = v->GetFloat(0);
  // For 125.7 seconds m is 2 and s is floor(5.7) = 5, which is shown as "2:05".
  const int m = static_cast<int>(std::floor(seconds / 60.0f));
  const int s = static_cast<int>(std::floor(seconds - static_cast<float>(m) * 60.0f));
  // Each setter rebuilds the text, so going from 2:00 to 1:59 writes "1:00" first and "1:59" right
  // after; only the second remains when the method returns.
  if (m != _timer_minutes_last) timer_minutes_last(m);
  if (s != _timer_seconds_last) timer_seconds_last(s);
}

void IndicationValue::timer_minutes_last(int value) {
  _timer_minutes_last = value;
  SendStringTimerIndication();
}

void IndicationValue::timer_seconds_last(int value) {
  _timer_seconds_last = value;
  SendStringTimerIndication();
}

void IndicationValue::SendStringTimerIndication() {
  str_timer.clear();
  str_timer += std::to_string(_timer_minutes_last);
  str_timer += ':';
  if (_timer_seconds_last <= 9) str_timer += '0';
  str_timer += std::to_string(_timer_seconds_last);
  if (textValue) textValue->text = str_timer;
}

void IndicationValue::ReadFields(engine::FieldReader& f) {
  text = f.ComponentRef<engine::Text>("text");
  textValue = f.ComponentRef<engine::Text>("textValue");
  imageValue = f.ComponentRef<engine::UIImage>("imageValue");
  TypeIndicationValue_ = gui::ReadIndication(f, "TypeIndicationValue");
  TypeStyle_ = gui::ReadStyle(f, "TypeStyle");
}
