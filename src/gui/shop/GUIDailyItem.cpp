/*
 * Writes a day's title and value into its texts and reads the authored references and day type.
 */
#include "gui/shop/GUIDailyItem.h"

#include "engine/io/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

// Sets the texts only and does not run the inherited Init(). A text that is not wired up is left
// out.
void GUIDailyItem::Init(const std::string& str_title, const std::string& str_value) {
  if (title) title->text = str_title;
  if (value) value->text = str_value;
}

void GUIDailyItem::ReadFields(engine::FieldReader& f) {
  backTake = f.ComponentRef<engine::UIImage>("backTake");
  backAvailable = f.ComponentRef<engine::UIImage>("backAvailable");
  backUnavailable = f.ComponentRef<engine::UIImage>("backUnavailable");
  coinOn = f.ComponentRef<engine::UIImage>("coinOn");
  coinOff = f.ComponentRef<engine::UIImage>("coinOff");
  crystalOn = f.ComponentRef<engine::UIImage>("crystalOn");
  crystalOff = f.ComponentRef<engine::UIImage>("crystalOff");
  title = f.ComponentRef<engine::Text>("title");
  value = f.ComponentRef<engine::Text>("value");
  thisRectTrasform = f.ComponentRef<engine::RectTransform>("thisRectTrasform");
  const int t = f.Int("typeDailyItem", 0);
  // The number is checked before the cast so that the enum holds only named values: 2 becomes
  // Available, while 7 or -1 becomes None.
  typeDailyItem = t >= 0 && t <= 3 ? static_cast<TypeGUIDailyItem>(t) : TypeGUIDailyItem::None;
}
