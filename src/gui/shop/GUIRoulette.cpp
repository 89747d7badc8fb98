#include "gui/shop/GUIRoulette.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "gui/GuiSupport.h"

void GUIRoulette::RotateRoulette() { SoundManager::Play(&SoundManager::rulet); }

void GUIRoulette::ReadFields(engine::FieldReader& f) {
  rouletteRotateItem = f.ComponentRef<engine::RectTransform>("rouletteRotateItem");
}
