/*
 * Takes the recorded listeners off the model if one is live, and forgets them either way.
 */
#include "gui/ValueListeners.h"

#include "gui/GuiSupport.h"

namespace gui {

void ValueListeners::Stop() {
  if (Model* m = LiveModel())
    for (const TypeIndicationValue* value : values_) m->SetListerIndicationValueRemove(value, owner_);
  values_.clear();
}

}  // namespace gui
