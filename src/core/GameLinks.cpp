/*
 * Forwards calls to the sound, achievement and advertising objects, checking for a missing
 * instance wherever it uses one directly. The two Connect functions subscribe the model and the
 * core to events and hand back closures that undo this. Those closures and the handlers hold raw
 * pointers, so they have to be run before the model or core is destroyed.
 */
#include "core/GameLinks.h"

#include "achievements/AchievementsManager.h"
#include "core/Core.h"
#include "core/Model.h"
#include "services/AdMob.h"
#include "sound/SoundManager.h"

namespace game_links {

void PlayEffect(std::string_view slot) {
  if (SoundManager* sound = SoundManager::Instance)
    if (SoundManager::SoundNew* effect = sound->Slot(slot)) sound->PlaySound(*effect);
}

void AchievementAdd(std::string_view id, float value) { AchievementsManager::AddLevel(id, value); }

void AchievementSet(std::string_view id, float value) { AchievementsManager::SetLevel(id, value); }

int CountOpenSecretAchievements() {
  int open = 0;
  for (bool b : AchievementsManager::GetOpenStatusSecretAchievements()) open += b ? 1 : 0;
  return open;
}

bool AdsExist() { return AdMob::Instance != nullptr; }

void AdsShowVideoBanner() {
  if (AdMob* ads = AdMob::Instance) ads->ShowVideoBanner();
}

std::vector<std::function<void()>> ConnectRewardedVideoOutcomes(Model& model) {
  Model* m = &model;
  // Each outcome event gets both a ball handler and a coin handler, so every video result reaches
  // both. The model's own state decides which one acts: a ball marked "process_reward" or the
  // isShowRewardVideo200Coin flag.
  const auto a = AdMob::OnRewardedVideoShown_DontClear.Subscribe([m] { m->ShowRewardVideoShopBall(); }, m);
  const auto b = AdMob::OnRewardedVideoNotShown.Subscribe([m] { m->NoShowRewardVideoShopBall(); }, m);
  const auto c = AdMob::OnRewardedVideoShown_DontClear.Subscribe([m] { m->ShowRewardVideo200Coin_CompleteDone(); }, m);
  const auto d = AdMob::OnRewardedVideoNotShown.Subscribe([m] { m->ShowRewardVideo200Coin_CompleteFail(); }, m);
  return {[a] { AdMob::OnRewardedVideoShown_DontClear.Unsubscribe(a); },
          [b] { AdMob::OnRewardedVideoNotShown.Unsubscribe(b); },
          [c] { AdMob::OnRewardedVideoShown_DontClear.Unsubscribe(c); },
          [d] { AdMob::OnRewardedVideoNotShown.Unsubscribe(d); }};
}

std::vector<std::function<void()>> ConnectAchievementEvents(Core& core) {
  AchievementsManager* manager = AchievementsManager::Q();
  if (!manager) return {};
  Core* c = &core;
  manager->OpenDailyAchievement.Subscribe(c, &Core::UpdateAchiveState);
  manager->OpenRegularAchievement.Subscribe(c, &Core::UpdateAchiveState);
  manager->OpenSecretAchievement.Subscribe(c, &Core::UpdateAchiveStateSecret);
  // The undo closure goes through a Ref and tests it, because the manager may be gone by the time
  // the closure runs.
  engine::Ref<AchievementsManager> ref(manager);
  return {[ref, c] {
    if (AchievementsManager* m = ref.Get()) {
      m->OpenDailyAchievement.UnsubscribeOwner(c);
      m->OpenRegularAchievement.UnsubscribeOwner(c);
      m->OpenSecretAchievement.UnsubscribeOwner(c);
    }
  }};
}

}  // namespace game_links
