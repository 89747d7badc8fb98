#pragma once
// The daily box: lays one day item out in each of its authored places, titled
// "Day 1", "Day 2"… with the value "100".
#include <memory>
#include <vector>

#include "gui/ItemGUI.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

class GUIDailyBox : public ItemGUI {
 public:
  std::vector<engine::RectTransform*> listNodeDailyItem;
  std::shared_ptr<engine::Template> dailyItemPrefab;

  void Init() override;
  void CreateItems();

  void Start() override { Init(); }
  void ReadFields(engine::FieldReader& f) override;
};
