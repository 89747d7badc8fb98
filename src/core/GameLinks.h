#pragma once
// The few calls the model and start-up make into the sound player, the achievements
// manager and the advertising wrapper, which sit above the core. Each of those installs
// its part of Links when it is linked into the program; a call whose part is missing
// does nothing (and gives false, 0 or no subscriptions).
#include <functional>
#include <string_view>
#include <vector>

class Model;
class Core;

namespace game_links {

// Plays an effect slot of the sound player by its name ("cash", "clock", ...).
void PlayEffect(std::string_view slot);
// Progress reports to the achievements manager.
void AchievementAdd(std::string_view id, float value);
void AchievementSet(std::string_view id, float value);
// Number of secret achievements that can be claimed or are fully claimed.
int CountOpenSecretAchievements();

// Whether the advertising wrapper exists, and its rewarded-video request.
bool AdsExist();
void AdsShowVideoBanner();

// Subscriptions made at start-up; each returns the calls that undo them.
std::vector<std::function<void()>> ConnectRewardedVideoOutcomes(Model& model);
std::vector<std::function<void()>> ConnectAchievementEvents(Core& core);

// The parts the subsystems above install.
struct Links {
  using Undo = std::vector<std::function<void()>>;
  std::function<void(std::string_view)> playEffect;             // sound
  std::function<void(std::string_view, float)> achievementAdd;  // achievements
  std::function<void(std::string_view, float)> achievementSet;  // achievements
  std::function<int()> countOpenSecretAchievements;             // achievements
  std::function<Undo(Core&)> connectAchievementEvents;          // achievements
  std::function<bool()> adsExist;                               // services
  std::function<void()> adsShowVideoBanner;                     // services
  std::function<Undo(Model&)> connectRewardedVideoOutcomes;     // services
};
Links& Installed();

}  // namespace game_links
