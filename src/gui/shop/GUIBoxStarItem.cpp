/*
 * Switches one star picture on or off with a short tween.
 */
#include "gui/shop/GUIBoxStarItem.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

void GUIBoxStarItem::IsStarOn(bool value) {
  // Ends tweens left from an earlier switch, so two never pull at the picture together.
  gui::StopTweens(starOn);
  gui::Fade(starOn, value ? 1.0f : 0.0f, kSeconds, engine::Ease::OutQuad);
  gui::ScaleOf(starOn, 1.0f, kSeconds, value ? engine::Ease::InBack : engine::Ease::OutBack);
  isStarOn = value;
}

void GUIBoxStarItem::ReadFields(engine::FieldReader& f) {
  starOn = f.ComponentRef<engine::UIImage>("starOn");
  isStarOn = f.Bool("isStarOn", isStarOn);
}
