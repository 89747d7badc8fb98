/*
 * Builds the achievements list once, at start. The manager's first countShowDailyAchievement
 * entries go under the daily header and the rest under the regular one, so their order in the
 * manager decides the section. CreateView fills a row from its achievement's data and only then
 * connects it to the update event.
 */
#include "gui/achievements/AchievementViewManager.h"

#include <algorithm>

#include "achievements/AchievementsManager.h"
#include "core/Library.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/Sprite.h"
#include "gui/achievements/AchievementView.h"

namespace {
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::Get().LoadOptional<engine::Sprite>(path);
}
}  // namespace

void AchievementViewManager::CreateHeader(const std::shared_ptr<engine::Template>& t) {
  if (!t) return;
  if (engine::Node* n = engine::Instantiate(t, nullptr)) Library::SetParentPrototype(n, node());
}

AchievementView* AchievementViewManager::CreateView(Achievement* achievement) {
  if (!achievement || !viewPrefab) return nullptr;
  engine::Node* n = engine::Instantiate(viewPrefab, nullptr);
  if (!n) return nullptr;
  AchievementView* view = n->GetComponent<AchievementView>();
  if (!view) {
    engine::LogError("GUI: the achievement row template has no achievement view");
    // The node has not been attached to the list yet, so nothing here would clean it up later.
    n->Destroy();
    return nullptr;
  }
  Library::SetParentPrototype(n, node());
  view->data = achievement;
  // Captures the plain pointer, so a tap is valid only while the achievement exists.
  view->tapFunc = [achievement] { achievement->GetReward(); };
  const AchievementData& d = achievement->Data;
  view->SetIcon(SpriteAt(d.icon));
  view->SetName("Achievement_" + d.id);
  view->SetId(d.id);
  view->SetTargetLevels(d.GetCountTargetLevels());
  view->SetRewards(SpriteAt(d.iconReward));
  // Comes last because it draws immediately, and drawing reads the data pointer and the id set
  // above.
  view->SetUpdateEvent(achievement->UpdateViewEvent);
  return view;
}

void AchievementViewManager::Start() {
  AchievementsManager* m = AchievementsManager::Q();
  if (!m) return;
  const int total = static_cast<int>(m->Achievements.size());
  // With 10 achievements a count of 3 makes entries 0 to 2 daily and 3 to 9 regular; a count of 12
  // becomes 10 and a negative one 0, which keeps both loops within the list.
  const int daily = std::clamp(m->countShowDailyAchievement, 0, total);
  if (daily > 0) {
    CreateHeader(dailyHeader);
    for (int i = 0; i < daily; ++i) CreateView(m->Achievements[i].get());
  }
  // Created even when the dailies take up the whole list and no regular row follows.
  CreateHeader(regularHeader);
  for (int i = daily; i < total; ++i) CreateView(m->Achievements[i].get());
}

void AchievementViewManager::ReadFields(engine::FieldReader& f) {
  useDailyHeader = f.Bool("useDailyHeader", useDailyHeader);
  useRegularHeader = f.Bool("useRegularHeader", useRegularHeader);
  dailyHeader = f.Resource<engine::Template>("dailyHeader");
  regularHeader = f.Resource<engine::Template>("regularHeader");
  viewPrefab = f.Resource<engine::Template>("viewPrefab");
}
