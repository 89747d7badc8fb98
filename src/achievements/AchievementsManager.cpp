/*
 * Builds the live achievements when the manager starts and routes progress reports to them.
 * StartStep loads the descriptions, then InitDaily draws or restores the day's set and InitRegular
 * appends the rest; this order matters because the daily count is taken from the length of the
 * list in between. Each achievement reports a claimable level through onOpen, which RaiseOpen
 * turns into the event of its kind. At static initialisation the end of the code installs the
 * callbacks through which the core reaches the manager.
 */
#include "achievements/AchievementsManager.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <set>

#include "achievements/AchievementDataLoader.h"
#include "achievements/AchievementKeys.h"
#include "core/Core.h"
#include "core/GameLinks.h"
#include "core/SaveManager.h"

// tm_yday counts from 0, so January 1 becomes 1. That also keeps the result clear of the -1 that
// InitDaily uses for "never drawn".
int AchievementsManager::LocalDayOfYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

// A manager that is not the first stops before loading anything, so it neither draws dailies nor
// touches the stored day.
void AchievementsManager::StartStep() {
  if (!KeepFirstInstance(isDeleteObject, firstInstance_)) return;

  if (!descriptionsPath.empty()) {
    if (auto loaded = achievement_loader::Load(descriptionsPath)) {
      achievementsData = std::move(loaded->achievementsData);
      countShowDailyAchievement = loaded->countShowDailyAchievement;
      isDebug = loaded->isDebug;
    } else {
      // A failed load also drops descriptions set on the object: they are used only when
      // descriptionsPath is empty.
      achievementsData.clear();
    }
  }
  countShowDailyAchievement = std::max(0, countShowDailyAchievement);
  Achievements.clear();
  InitDaily();
  InitRegular();
  built_ = true;
}

// Only the kept manager resets the shared flags. Destroying a later duplicate leaves them alone,
// so the first one remains the registered one.
void AchievementsManager::OnDestroy() {
  if (firstInstance_ == this) {
    firstInstance_ = nullptr;
    isDeleteObject = false;
  }
}

void AchievementsManager::InitDaily() {
  const int today = dayOfYearClock ? dayOfYearClock() : LocalDayOfYear();
  const int authoredCount = countShowDailyAchievement;

  if (SaveManager::GetKey(achievement_keys::kLastDailyUpdate, -1) != today) {
    // These pointers lead into achievementsData, so that vector must not be changed while the draw
    // runs.
    std::vector<const AchievementData*> candidates;
    for (const AchievementData& d : achievementsData)
      if (d.specialType == EnSpecialType::DAILY) candidates.push_back(&d);
    const int count = std::min(authoredCount, static_cast<int>(candidates.size()));
    for (int i = 0; i < count; ++i) {
      // Drawing without replacement: with 5 candidates and 3 to show, DrawIndex is asked for an
      // index among 5, then 4, then 3, and each pick is erased so it cannot come twice.
      const int pick = DrawIndex(static_cast<int>(candidates.size()));
      // Constructing the achievement loads its stored progress, so ClearLevel has to follow to
      // wipe what an earlier day left.
      Achievement* a = Append(*candidates[pick]);
      a->ClearLevel();  // a new day starts from zero, claims included
      SaveManager::SetKey(achievement_keys::Daily(i), a->Data.id);
      candidates.erase(candidates.begin() + pick);
    }
    // Slots left from a larger set of an earlier day must not come back later today.
    for (int i = count; i < authoredCount; ++i)
      if (SaveManager::HasKey(achievement_keys::Daily(i))) SaveManager::SetKey(achievement_keys::Daily(i), "");
    countShowDailyAchievement = count;
    // The day is written after the slots, so a start cut short before this point draws again
    // instead of restoring a half-written set.
    SaveManager::SetKey(achievement_keys::kLastDailyUpdate, today);
    return;
  }

  // Same day: today's set with its progress. A stored id that names no daily
  // description any more (older descriptions), or repeats one, is skipped.
  std::set<std::string> restored;
  for (int i = 0; i < authoredCount; ++i) {
    const std::string id = SaveManager::GetKey(achievement_keys::Daily(i), std::string());
    const AchievementData* d = id.empty() ? nullptr : FindData(id);
    if (!d || d->specialType != EnSpecialType::DAILY || !restored.insert(id).second) continue;
    Append(*d);
  }
  // The list holds only dailies here because InitRegular has not run yet. With 3 authored slots
  // and one stored id skipped, the count becomes 2.
  countShowDailyAchievement = static_cast<int>(Achievements.size());
}

void AchievementsManager::InitRegular() {
  for (const AchievementData& d : achievementsData)
    if (d.specialType != EnSpecialType::DAILY) Append(d);
}

// The list holds unique_ptrs, so the returned pointer stays valid while the vector grows. The
// callback captures this, which is sound because the manager owns the achievements.
Achievement* AchievementsManager::Append(const AchievementData& data) {
  auto a = std::make_unique<Achievement>(data);
  a->onOpen = [this](EnSpecialType kind) { RaiseOpen(kind); };
  Achievements.push_back(std::move(a));
  return Achievements.back().get();
}

void AchievementsManager::RaiseOpen(EnSpecialType kind) {
  switch (kind) {
    case EnSpecialType::DAILY: OpenDailyAchievement.Invoke(); break;
    case EnSpecialType::NONE: OpenRegularAchievement.Invoke(); break;
    case EnSpecialType::SECRET: OpenSecretAchievement.Invoke(); break;
  }
}

// The count must be at least 1, since both the distribution and the clamp need a non-empty range;
// InitDaily ensures it by drawing no more often than there are candidates. The clamp keeps a
// replaced picker within range.
int AchievementsManager::DrawIndex(int count) {
  int pick = 0;
  if (pickRandomIndex) {
    pick = pickRandomIndex(count);
  } else {
    static std::mt19937 random{std::random_device{}()};
    pick = std::uniform_int_distribution<int>(0, count - 1)(random);
  }
  return std::clamp(pick, 0, count - 1);
}

// The pointer belongs to the manager and dies when StartStep clears the list or the manager is
// destroyed.
Achievement* AchievementsManager::Find(std::string_view _id) const {
  for (const auto& a : Achievements)
    if (a->Data.id == _id) return a.get();
  return nullptr;
}

const AchievementData* AchievementsManager::FindData(std::string_view _id) const {
  for (const AchievementData& d : achievementsData)
    if (d.id == _id) return &d;
  return nullptr;
}

void AchievementsManager::AddLevel(std::string_view _id, float _value) {
  if (AchievementsManager* m = Q())
    if (Achievement* a = m->Find(_id)) a->AddLevel(_value);
}

void AchievementsManager::SetLevel(std::string_view _id, float _value) {
  if (AchievementsManager* m = Q())
    if (Achievement* a = m->Find(_id)) a->SetLevel(_value);
}

float AchievementsManager::GetLevel(std::string_view _id) {
  if (AchievementsManager* m = Q())
    if (Achievement* a = m->Find(_id)) return a->CurrentValue;
  return 0;
}

std::vector<bool> AchievementsManager::GetOpenStatusSecretAchievements() {
  std::vector<bool> out;
  if (AchievementsManager* m = Q())
    for (const auto& a : m->Achievements)
      if (a->Data.specialType == EnSpecialType::SECRET) out.push_back(a->CanPickUp() || a->RewardsIsOver());
  return out;
}

// The core reports progress here and lights its achievements button from the manager's
// events; the manager starts with the core.
namespace {
// The initialiser runs before main and only stores callbacks; each looks the manager up when
// called, so none has to exist yet.
[[maybe_unused]] const bool kAchievementsLinked = [] {
  game_links::Links& links = game_links::Installed();
  links.achievementAdd = [](std::string_view id, float value) { AchievementsManager::AddLevel(id, value); };
  links.achievementSet = [](std::string_view id, float value) { AchievementsManager::SetLevel(id, value); };
  links.countOpenSecretAchievements = [] {
    int open = 0;
    for (bool b : AchievementsManager::GetOpenStatusSecretAchievements()) open += b ? 1 : 0;
    return open;
  };
  links.connectAchievementEvents = [](Core& core) -> game_links::Links::Undo {
    AchievementsManager* manager = AchievementsManager::Q();
    if (!manager) return {};
    Core* c = &core;
    manager->OpenDailyAchievement.Subscribe(c, &Core::UpdateAchiveState);
    manager->OpenRegularAchievement.Subscribe(c, &Core::UpdateAchiveState);
    manager->OpenSecretAchievement.Subscribe(c, &Core::UpdateAchiveStateSecret);
    // The undo may run after the manager is gone, so it goes through a Ref and tests it. The
    // core's pointer serves there only as the key of its subscriptions.
    engine::Ref<AchievementsManager> ref(manager);
    return {[ref, c] {
      if (AchievementsManager* m = ref.Get()) {
        m->OpenDailyAchievement.UnsubscribeOwner(c);
        m->OpenRegularAchievement.UnsubscribeOwner(c);
        m->OpenSecretAchievement.UnsubscribeOwner(c);
      }
    }};
  };
  return true;
}();
}  // namespace
