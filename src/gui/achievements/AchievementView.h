#pragma once
// Base of an achievement row: the sprites for reached and unreached states, the
// achievement it shows and the claim action run when its button is tapped. The row
// follows its achievement's update event until it is destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Achievement;
class AchievementsManager;
class ButtonCustomNew;
namespace engine {
struct Sprite;
}

class AchievementView : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> noActivePointLevel, activePointLevel;
  std::shared_ptr<engine::Sprite> noActiveButton, activeButton;
  std::shared_ptr<engine::Sprite> activeCrystal, noActiveCrystal;
  std::shared_ptr<engine::Sprite> activeCoin, noActiveCoin;
  Achievement* data = nullptr;
  std::function<void()> tapFunc;

  virtual void UpdateView() {}
  virtual AchievementView* SetIcon(std::shared_ptr<engine::Sprite>) { return this; }
  virtual AchievementView* SetName(const std::string&) { return this; }
  virtual AchievementView* SetId(const std::string&) { return this; }
  virtual AchievementView* SetTargetLevels(int) { return this; }
  virtual AchievementView* SetRewards(std::shared_ptr<engine::Sprite>) { return this; }

  // Follows the event (which belongs to an achievement of the manager) and draws once.
  void SetUpdateEvent(engine::Event<>& updateEvent);
  void Tap(ButtonCustomNew* button);

  void Start() override;
  void OnDestroy() override;

 protected:
  void ReadViewFields(engine::FieldReader& f);

 private:
  engine::Event<>* updateEvent_ = nullptr;
  engine::Ref<AchievementsManager> owner_;  // the achievements live while it does
  engine::Ref<ButtonCustomNew> button_;
};
