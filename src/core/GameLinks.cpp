/*
 * Forwards calls from the core to whatever the upper subsystems stored in one shared Links object,
 * testing the slot first because calling an empty std::function throws.
 */
#include "core/GameLinks.h"

namespace game_links {

// Created on the first call, so a subsystem can install its part from a static initializer without
// depending on the order in which source files are initialized.
Links& Installed() {
  static Links links;
  return links;
}

void PlayEffect(std::string_view slot) {
  if (const auto& f = Installed().playEffect) f(slot);
}

void AchievementAdd(std::string_view id, float value) {
  if (const auto& f = Installed().achievementAdd) f(id, value);
}

void AchievementSet(std::string_view id, float value) {
  if (const auto& f = Installed().achievementSet) f(id, value);
}

int CountOpenSecretAchievements() {
  const auto& f = Installed().countOpenSecretAchievements;
  return f ? f() : 0;
}

bool AdsExist() {
  const auto& f = Installed().adsExist;
  return f && f();
}

void AdsShowVideoBanner() {
  if (const auto& f = Installed().adsShowVideoBanner) f();
}

std::vector<std::function<void()>> ConnectRewardedVideoOutcomes(Model& model) {
  const auto& f = Installed().connectRewardedVideoOutcomes;
  return f ? f(model) : std::vector<std::function<void()>>{};
}

std::vector<std::function<void()>> ConnectAchievementEvents(Core& core) {
  const auto& f = Installed().connectAchievementEvents;
  return f ? f(core) : std::vector<std::function<void()>>{};
}

}  // namespace game_links
