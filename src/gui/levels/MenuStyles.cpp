/*
 * Subscribes to the press and destroy events of an authored list of buttons and shows them, so
 * that a press reaches the menu's own event, and drops both subscriptions when either side goes
 * away.
 */
#include "gui/levels/MenuStyles.h"

#include <algorithm>

#include "engine/io/FieldReader.h"
#include "gui/ButtonCustomNew.h"

void MenuStyles::Init() {
  for (ButtonCustomNew* b : listButtonCustomNews) {
    if (!b) continue;
    b->eventPressed.Subscribe(this, &MenuStyles::EventPressedButton);
    b->eventDestroy.Subscribe(this, &MenuStyles::EventDestroy);
    b->IsVisible(true);
  }
}

// The entry is set to null and not erased, so the list keeps its length and order; the loops here
// skip null entries.
void MenuStyles::EventDestroy(ButtonCustomNew* button) {
  if (!button) return;
  button->eventPressed.UnsubscribeOwner(this);
  button->eventDestroy.UnsubscribeOwner(this);
  // A destroyed button is not touched again.
  std::replace(listButtonCustomNews.begin(), listButtonCustomNews.end(), button,
               static_cast<ButtonCustomNew*>(nullptr));
}

void MenuStyles::OnDestroy() {
  for (ButtonCustomNew* b : listButtonCustomNews) {
    if (!b) continue;
    b->eventPressed.UnsubscribeOwner(this);
    b->eventDestroy.UnsubscribeOwner(this);
  }
  listButtonCustomNews.clear();
}

void MenuStyles::ReadFields(engine::FieldReader& f) {
  listButtonCustomNews = f.ComponentRefList<ButtonCustomNew>("listButtonCustomNews");
}
