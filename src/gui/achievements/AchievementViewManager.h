#pragma once
// Fills the achievements list when it starts: a daily header with today's dailies (when
// there are any), then a regular header with all the other live achievements, one row
// each, laid out under this node by its layout group.
#include <memory>

#include "engine/core/Component.h"

class Achievement;
class AchievementView;
namespace engine {
class Template;
}

class AchievementViewManager : public engine::Component {
 public:
  bool useDailyHeader = true;
  bool useRegularHeader = true;
  std::shared_ptr<engine::Template> dailyHeader;
  std::shared_ptr<engine::Template> regularHeader;
  std::shared_ptr<engine::Template> viewPrefab;

  // A row for the achievement, drawn and following its updates; null without a template.
  AchievementView* CreateView(Achievement* achievement);

  void Start() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void CreateHeader(const std::shared_ptr<engine::Template>& t);
};
