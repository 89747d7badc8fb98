/*
 * Fills the level button's references from its authored fields, after the fields of the button it
 * extends.
 */
#include "gui/levels/ButtonSelectLevel.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

void ButtonSelectLevel::ReadFields(engine::FieldReader& f) {
  ReadButtonFields(f);
  star1_on = f.ComponentRef<engine::UIImage>("star1_on");
  star2_on = f.ComponentRef<engine::UIImage>("star2_on");
  star3_on = f.ComponentRef<engine::UIImage>("star3_on");
  star1_off = f.ComponentRef<engine::UIImage>("star1_off");
  star2_off = f.ComponentRef<engine::UIImage>("star2_off");
  star3_off = f.ComponentRef<engine::UIImage>("star3_off");
  imageLock = f.ComponentRef<engine::UIImage>("imageLock");
  countItemsStar = f.NodeRef("countItemsStar");
  textBoss = f.NodeRef("textBoss");
  boxPrice = f.NodeRef("boxPrice");
  boxPriceTextPrice = f.ComponentRef<engine::Text>("boxPriceTextPrice");
  boxPriceCrystal = f.NodeRef("boxPriceCrystal");
  boxPriceTextPriceCrystal = f.ComponentRef<engine::Text>("boxPriceTextPriceCrystal");
  // A button made by the level menu gets this index overwritten with the entry it stands for, 0 to
  // 20, so the authored value matters only until then.
  indexLevel = f.Int("indexLevel", indexLevel);
}
