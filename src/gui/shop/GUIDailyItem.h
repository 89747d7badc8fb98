#pragma once
// One day of the daily box: its backings and coin/crystal icons for taken, available
// and unavailable days, a title ("Day 3") and a value text.
#include <string>

#include "gui/ItemGUI.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

enum class TypeGUIDailyItem { None = 0, Take = 1, Available = 2, Unavailable = 3 };

class GUIDailyItem : public ItemGUI {
 public:
  engine::UIImage* backTake = nullptr;
  engine::UIImage* backAvailable = nullptr;
  engine::UIImage* backUnavailable = nullptr;
  engine::UIImage* coinOn = nullptr;
  engine::UIImage* coinOff = nullptr;
  engine::UIImage* crystalOn = nullptr;
  engine::UIImage* crystalOff = nullptr;
  engine::Text* title = nullptr;
  engine::Text* value = nullptr;
  engine::RectTransform* thisRectTrasform = nullptr;
  TypeGUIDailyItem typeDailyItem = TypeGUIDailyItem::None;

  void Init(const std::string& str_title, const std::string& str_value);
  using ItemGUI::Init;
  TypeGUIDailyItem TypeDailyItem() const { return typeDailyItem; }
  void TypeDailyItem(TypeGUIDailyItem t) { typeDailyItem = t; }

  void ReadFields(engine::FieldReader& f) override;
};
