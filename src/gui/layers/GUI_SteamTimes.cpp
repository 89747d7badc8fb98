/*
 * Keeps one text in step with the round timer. The model's second event delivers two digits, and
 * in the steam style LateUpdate also works them out from the model's time; both end in SetClock.
 * Start subscribes once and shows the last known digits, and OnDestroy ends the subscription.
 */
#include "gui/layers/GUI_SteamTimes.h"

#include <cmath>
#include <string>

#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "gui/GuiSupport.h"

void GUI_SteamTimes::SetClock(int number2, int number1) {
  if (textValue) textValue->text = std::to_string(number2 * 10 + number1);
}

void GUI_SteamTimes::Start() {
  if (!textValue) textValue = node()->GetComponent<engine::Text>();
  Model* m = gui::GameModel();
  if (!m || subscribed_) return;
  subscribed_ = true;
  m->eventTimeSecondUpdate.Subscribe(this, &GUI_SteamTimes::SetClock);
  SetClock(m->timer_number2_last(), m->timer_number1_last());
}

void GUI_SteamTimes::LateUpdate() {
  Model* m = gui::GameModel();
  if (!m || m->current_style() != "steam") return;
  const float left = m->Timer > 0 ? m->Timer : 0.0f;
  // With 47.6 left, tens is 4 and the units are floor(7.6) = 7, so 47 is shown.
  const int tens = static_cast<int>(std::floor(left / 10.0f));
  SetClock(tens, static_cast<int>(std::floor(left - tens * 10.0f)));
}

void GUI_SteamTimes::OnDestroy() {
  if (!subscribed_) return;
  if (Core* c = Core::Registered(); c && c->Model) c->Model->eventTimeSecondUpdate.UnsubscribeOwner(this);
}

void GUI_SteamTimes::ReadFields(engine::FieldReader& f) { textValue = f.ComponentRef<engine::Text>("textValue"); }
