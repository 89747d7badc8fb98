/*
 * Brings up the game's shared state and keeps it running. Start-up loads the configuration, builds
 * the model on it, connects the event handlers and restores the stored style and level; after that
 * Update passes each frame's time to the model. The undo actions gathered in unsubscribe_ during
 * start-up are run in OnDestroy. The free functions at the end give other code the model and the
 * configuration.
 */
#include "core/Core.h"

#include "core/GameLinks.h"

Core::Core() = default;
Core::~Core() = default;

void Core::OnSingletonStart() {
  // Configuration, then the model.
  data_ = DataGameDefines::Load(kDataResource);
  Data = data_.get();
  Data->fontDefault = "Arial.ttf";
  model_ = std::make_unique<::Model>(*Data);
  Model = model_.get();

  // Rewarded-video outcomes: for every outcome the ball handler runs before the coin one.
  for (auto& undo : game_links::ConnectRewardedVideoOutcomes(*Model)) unsubscribe_.push_back(std::move(undo));

  // The live persisted values, then the stored style and level.
  Model->indication = &Data->indication;
  Model->indication->Init();
  Model->InitCurrentStyle();
  Model->InitCurrentLevel();

  const TypesIndication& t = Data->typesIndication;
  Model->SetListerIndicationValue(t.INDICATION_BALL_CURRENT, this, &Core::UpdateCurrentBall);

  // Wins are counted per run until the player rates or declines for good.
  if (ValuesIndication* rate = Model->GetValuesIndication(t.INDICATION_RATE)) {
    const std::string answer = rate->GetValue(std::string(), 0);
    // The count goes back to 0 while the flag is false and the answer is empty or "wait"; any
    // other answer leaves it alone.
    if (!rate->GetValue(false, 0) && (answer.empty() || answer == "wait")) rate->SetValue(0, 0);
  }

  for (auto& undo : game_links::ConnectAchievementEvents(*this)) unsubscribe_.push_back(std::move(undo));

  Model->current_order_color_paint = Data->ordersLayers.ORDER_PAINT_START_UNDER;
  Model->current_order_color_paint_save_under_bridge = Data->ordersLayers.ORDER_PAINT_START_UNDER;
  Model->current_order_color_paint_save_upper_bridge = Data->ordersLayers.ORDER_PAINT_START_UPPER;
}

void Core::UpdateAchiveState() {
  if (!Model) return;
  ValuesIndication* v = Model->GetValuesIndication(Data->typesIndication.INDICATION_BUTTON_ACHIVE);
  // Only "done" turns into "notification"; other states stay as they are.
  if (v && v->GetValue(std::string(), 0) == "done") v->SetValue(std::string("notification"), 0);
}

void Core::UpdateAchiveStateSecret() {
  game_links::AchievementSet("base_5_opensecretachive", static_cast<float>(game_links::CountOpenSecretAchievements()));
  UpdateAchiveState();
}

// A change of the current ball raises the update event of the ball list too, so its listeners hear
// of it although the list itself has not changed.
void Core::UpdateCurrentBall(ValuesIndication*) {
  if (!Model) return;
  if (ValuesIndication* balls = Model->GetValuesIndication(Data->typesIndication.INDICATION_BALLS))
    balls->EventUpdateIndication();
}

void Core::Update() {
  if (Model) Model->Update(static_cast<float>(world().time().delta));
}

void Core::OnDestroy() {
  // Handlers and the ball listener registered with this object must go before it does, or a later
  // event would call into a destroyed Core.
  for (auto& undo : unsubscribe_) undo();
  unsubscribe_.clear();
  if (Model && Data) Model->SetListerIndicationValueRemove(Data->typesIndication.INDICATION_BALL_CURRENT, this);
}

::Model* GameModel() {
  // Gives null when there is no Core to ask, so callers have to check the result.
  Core* c = Core::Q();
  return c ? c->Model : nullptr;
}

::DataGameDefines* GameData() {
  Core* c = Core::Q();
  return c ? c->Data : nullptr;
}

::Model* LiveGameModel() {
  Core* c = Core::Registered();
  return c ? c->Model : nullptr;
}

::DataGameDefines* LiveGameData() {
  Core* c = Core::Registered();
  return c ? c->Data : nullptr;
}
