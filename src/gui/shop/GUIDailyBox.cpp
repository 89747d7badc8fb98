/*
 * Fills the daily box when it starts by making one day item from the template for each authored
 * place.
 */
#include "gui/shop/GUIDailyBox.h"

#include <string>

#include "core/Library.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"
#include "engine/ui/RectTransform.h"
#include "gui/shop/GUIDailyItem.h"

void GUIDailyBox::Init() {
  ItemGUI::Init();
  CreateItems();
}

void GUIDailyBox::CreateItems() {
  if (!dailyItemPrefab) return;
  for (std::size_t i = 0; i < listNodeDailyItem.size(); ++i) {
    engine::RectTransform* place = listNodeDailyItem[i];
    // A missing place is skipped but keeps its day number: with the second of three places empty,
    // the items read "Day 1" and "Day 3".
    if (!place) continue;
    engine::Node* n = engine::Instantiate(dailyItemPrefab, nullptr);
    if (!n) return;
    GUIDailyItem* item = n->GetComponent<GUIDailyItem>();
    // The remaining places would use the same template and fail alike, so the loop ends here.
    if (!item) {
      engine::LogError("GUI: the day-item template of the daily box has no day item");
      n->Destroy();
      return;
    }
    Library::SetParentPrototype(n, place->node());
    engine::RectTransform* rt = item->thisRectTrasform ? item->thisRectTrasform : engine::EnsureRect(n);
    // Anchors at the parent's corners with zero offsets stretch the item over its whole place.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    item->Init("Day " + std::to_string(i + 1), "100");
  }
}

void GUIDailyBox::ReadFields(engine::FieldReader& f) {
  listNodeDailyItem = f.ComponentRefList<engine::RectTransform>("listNodeDailyItem");
  dailyItemPrefab = f.Resource<engine::Template>("dailyItemPrefab");
}
