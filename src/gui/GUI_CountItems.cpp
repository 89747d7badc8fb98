/*
 * Rebuilds a row of icons whenever the ball counter reports a value, and repaints the existing
 * icons when the current ball changes. Both listeners are registered in Start and dropped in
 * OnDestroy, whose flag makes a late call return before it touches the row. listImages holds plain
 * pointers into the row's children, so it is emptied before those children are destroyed.
 */
#include "gui/GUI_CountItems.h"

#include "core/DataGameDefines.h"
#include "core/Library.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

void GUI_CountItems::Start() {
  Model* m = gui::GameModel();
  if (!m) return;
  const TypesIndication& t = gui::Data()->typesIndication;
  balls_.Listen(*m, t.INDICATION_COUNTER_BALL, this, &GUI_CountItems::INDICATION_COUNT_BALLS_eventUpdateIndication);
  balls_.Listen(*m, t.INDICATION_BALL_CURRENT, this, &GUI_CountItems::callBackFunction);
}

void GUI_CountItems::OnDestroy() {
  isStartDestroy = true;
  balls_.Stop();
}

void GUI_CountItems::INDICATION_COUNT_BALLS_eventUpdateIndication(ValuesIndication* v) {
  if (!isStartDestroy && v) SetCountItems(v->GetInt(0));
}

void GUI_CountItems::SetCountItems(int count) {
  listImages.clear();
  // Old icons go now: their destruction at the end of the frame must not leave them in
  // the layout next to the new ones.
  while (node()->childCount() > 0) {
    engine::Node* c = node()->child(node()->childCount() - 1);
    c->SetActive(false);
    // Detaching is what lowers childCount at once and so lets the loop end.
    c->SetParent(nullptr);
    c->Destroy();
  }
  if (!item) return;
  Model* m = gui::GameModel();
  std::shared_ptr<engine::Sprite> ball = m ? m->GetSpriteBallCurrent() : nullptr;
  // A count of zero or less leaves the row empty, since the old icons are already gone.
  for (int i = 0; i < count; ++i) {
    engine::Node* icon = engine::Instantiate(item, node());
    if (!icon) return;
    Library::SetParentPrototype(icon, node());
    engine::UIImage* image = icon->GetComponentInChildren<engine::UIImage>(true);
    // A copy without an image stays in the row but is not tracked for later repainting.
    if (!image) continue;
    if (ball) image->sprite = ball;
    listImages.push_back(image);
  }
}

void GUI_CountItems::callBackFunction(ValuesIndication*) {
  if (isStartDestroy) return;
  Model* m = gui::GameModel();
  std::shared_ptr<engine::Sprite> ball = m ? m->GetSpriteBallCurrent() : nullptr;
  for (engine::UIImage* image : listImages)
    if (image && ball) image->sprite = ball;
}

void GUI_CountItems::ReadFields(engine::FieldReader& f) {
  if (f.Has("item")) item = f.Resource<engine::Template>("item");
}
