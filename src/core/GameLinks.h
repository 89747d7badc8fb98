#pragma once
// The few calls the model and start-up make into the sound player, the achievements
// manager and the advertising wrapper. Each does nothing when its object is absent.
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

}  // namespace game_links
