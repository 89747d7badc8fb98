/*
 * Ties an achievement row to two outside events: the achievement's update, which redraws the row,
 * and the button's press, which runs tapFunc. OnDestroy drops the subscriptions whose sources
 * still exist.
 */
#include "gui/achievements/AchievementView.h"

#include "achievements/AchievementsManager.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/render/Sprite.h"
#include "gui/ButtonCustomNew.h"

void AchievementView::SetUpdateEvent(engine::Event<>& updateEvent) {
  // updateEvent_ is a plain pointer into an achievement, so it may be followed only while the
  // manager owning the achievements exists; owner_ tells whether it does.
  if (updateEvent_ && owner_.Get()) updateEvent_->UnsubscribeOwner(this);
  updateEvent_ = &updateEvent;
  owner_ = AchievementsManager::Registered();
  updateEvent.Subscribe(this, &AchievementView::UpdateView);
  // Draws at once, so whatever UpdateView reads must be set before this method is called.
  UpdateView();
}

void AchievementView::Tap(ButtonCustomNew*) {
  if (tapFunc) tapFunc();
}

void AchievementView::Start() {
  if (ButtonCustomNew* b = node()->GetComponent<ButtonCustomNew>()) {
    b->eventPressed.Subscribe(this, &AchievementView::Tap);
    // Kept as a Ref because the button may be destroyed before the row.
    button_ = b;
  }
}

void AchievementView::OnDestroy() {
  if (updateEvent_ && owner_.Get()) updateEvent_->UnsubscribeOwner(this);
  updateEvent_ = nullptr;
  if (ButtonCustomNew* b = button_.Get()) b->eventPressed.UnsubscribeOwner(this);
}

void AchievementView::ReadViewFields(engine::FieldReader& f) {
  noActivePointLevel = f.Resource<engine::Sprite>("noActivePointLevel");
  activePointLevel = f.Resource<engine::Sprite>("activePointLevel");
  noActiveButton = f.Resource<engine::Sprite>("noActiveButton");
  activeButton = f.Resource<engine::Sprite>("activeButton");
  activeCrystal = f.Resource<engine::Sprite>("activeCrystal");
  noActiveCrystal = f.Resource<engine::Sprite>("noActiveCrystal");
  activeCoin = f.Resource<engine::Sprite>("activeCoin");
  noActiveCoin = f.Resource<engine::Sprite>("noActiveCoin");
}
