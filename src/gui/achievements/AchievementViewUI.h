#pragma once
// The achievement row of the game: localized title, progress "3/10" with a bar, one
// mark per level (claimed ones lit), the reward of the current level with its coin or
// crystal icon, and the claim button lit once the level is reached. A secret
// achievement stays under its cover until it is reached.
#include <string>
#include <vector>

#include "gui/achievements/AchievementView.h"

namespace engine {
class Node;
class Text;
class UIImage;
}  // namespace engine

class AchievementViewUI : public AchievementView {
 public:
  engine::Text* header = nullptr;
  engine::Text* header_sub = nullptr;
  engine::UIImage* backHeader = nullptr;
  engine::UIImage* backButton = nullptr;
  engine::UIImage* icon = nullptr;
  std::string id_loc;
  std::string headerString;
  std::string headerString_sub;
  std::vector<engine::UIImage*> pointsLevels;
  engine::UIImage* iconReward = nullptr;
  engine::Text* textReward = nullptr;
  engine::UIImage* bar = nullptr;
  engine::Node* secret = nullptr;

  void UpdateView() override;
  AchievementView* SetIcon(std::shared_ptr<engine::Sprite> sprite) override;
  AchievementView* SetName(const std::string& name) override;
  AchievementView* SetId(const std::string& name) override;
  AchievementView* SetTargetLevels(int countLevels) override;
  AchievementView* SetRewards(std::shared_ptr<engine::Sprite> sprite) override;

  // "3/10": whole numbers without decimals, others with up to two.
  static std::string FormatProgress(float value, float target);

  void ReadFields(engine::FieldReader& f) override;
};
