/*
 * Draws an achievement row from its achievement's current value, target, reward and claimed level.
 * The setters mostly store or place what stays fixed for the row, while UpdateView recomputes
 * everything that changes and can be run again at each update. SetId only stores the title's key,
 * so a new title appears at the next UpdateView. Widgets and sprites may be missing from the
 * template: the helpers skip null ones.
 */
#include "gui/achievements/AchievementViewUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "achievements/Achievement.h"
#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"
#include "gui/TLabel.h"

namespace {
void SetActive(engine::Node* n, bool on) {
  // Leaves a node alone when its own flag already matches, so repeated redraws don't switch it
  // again.
  if (n && n->activeSelf() != on) n->SetActive(on);
}
// Switches a component's node; a plain engine::Node* picks the non-template overload above.
template <typename C>
void SetActive(C* c, bool on) {
  if (c) SetActive(c->node(), on);
}
void SetSprite(engine::UIImage* img, const std::shared_ptr<engine::Sprite>& s) {
  // A missing sprite keeps the picture already there instead of blanking the image.
  if (img && s) img->sprite = s;
}
std::string Number(float v) {
  if (!std::isfinite(v)) return "0";
  // Values within 0.0001 of a whole number print as that number, so float noise such as 2.00003
  // gives "2".
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(static_cast<long long>(std::llround(v)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  // Trailing zeros go first, then a bare point: 2.5 becomes "2.50" and then "2.5", while 2.001
  // becomes "2.00", "2." and finally "2".
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

std::string AchievementViewUI::FormatProgress(float value, float target) {
  return Number(value) + "/" + Number(target);
}

AchievementView* AchievementViewUI::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  SetSprite(icon, sprite);
  return this;
}

AchievementView* AchievementViewUI::SetName(const std::string& name) {
  headerString = name;
  return this;
}

AchievementView* AchievementViewUI::SetId(const std::string& name) {
  id_loc = name;
  return this;
}

AchievementView* AchievementViewUI::SetTargetLevels(int countLevels) {
  for (int i = 0; i < static_cast<int>(pointsLevels.size()); ++i) {
    engine::UIImage* mark = pointsLevels[i];
    if (!mark) continue;
    // A single-level achievement gets no marks at all. With five marks and countLevels 3, the
    // first three are drawn and the last two are not.
    const bool shown = countLevels > 1 && i < countLevels;
    gui::SetDrawn(mark, shown);
    if (shown) SetSprite(mark, noActivePointLevel);
  }
  return this;
}

AchievementView* AchievementViewUI::SetRewards(std::shared_ptr<engine::Sprite> sprite) {
  SetSprite(iconReward, sprite);
  return this;
}

void AchievementViewUI::UpdateView() {
  if (!data) return;
  const float v = data->CurrentValue;
  const float t = data->GetTargetValue();
  const std::string r = data->GetRewardString();
  const bool reached = v >= t;

  // A secret shows only its cover until it is reached, and never its progress.
  const bool isSecret = data->Data.specialType == EnSpecialType::SECRET;
  const bool open = !isSecret || reached;
  SetActive(secret, isSecret && !reached);
  SetActive(header, open);
  SetActive(backHeader, open);
  SetActive(icon, open);
  SetActive(backButton, open);
  SetActive(iconReward, open);
  SetActive(textReward, open);
  SetActive(header_sub, !isSecret);
  // The bar's parent is switched so that its surroundings go with it, except when that parent is
  // the row itself, which would hide the whole row.
  if (bar && bar->node()->parent() != node()) SetActive(bar->node()->parent(), !isSecret);

  if (header) {
    // The title names the tier in play ("Burst 50 cells"), the one the bar counts to.
    if (TLabel* label = header->node()->GetComponent<TLabel>()) label->Set(id_loc, {Number(t)});
  }
  if (header_sub) header_sub->text = FormatProgress(v, t);
  // A value of 3 with target 10 fills 0.3, and values past the target stay at 1. A target of zero
  // or less skips the division and gives a full or empty bar.
  if (bar) bar->fillAmount = t > 0 ? std::clamp(v / t, 0.0f, 1.0f) : (reached ? 1.0f : 0.0f);

  // Marks below the claimed count are lit: RewardLevel 2 lights indices 0 and 1. A negative level
  // counts as none.
  const int claimed = std::max(0, data->RewardLevel);
  for (int i = 0; i < static_cast<int>(pointsLevels.size()); ++i)
    SetSprite(pointsLevels[i], i < claimed ? activePointLevel : noActivePointLevel);

  // An empty reward string means there is nothing to claim, so the button and reward icon are not
  // drawn; they must be turned on again in the other branch because the same row is redrawn later.
  if (r.empty()) {
    gui::SetDrawn(backButton, false);
    gui::SetDrawn(iconReward, false);
  } else {
    gui::SetDrawn(backButton, true);
    gui::SetDrawn(iconReward, true);
    const bool coin = data->Data.typeReward == EnTypeReward::MONEY;
    SetSprite(backButton, reached ? activeButton : noActiveButton);
    if (reached) SetSprite(iconReward, coin ? activeCoin : activeCrystal);
    else SetSprite(iconReward, coin ? noActiveCoin : noActiveCrystal);
  }
  if (textReward) textReward->text = r;
}

void AchievementViewUI::ReadFields(engine::FieldReader& f) {
  ReadViewFields(f);
  header = f.ComponentRef<engine::Text>("header");
  header_sub = f.ComponentRef<engine::Text>("header_sub");
  backHeader = f.ComponentRef<engine::UIImage>("backHeader");
  backButton = f.ComponentRef<engine::UIImage>("backButton");
  icon = f.ComponentRef<engine::UIImage>("icon");
  id_loc = f.String("id_loc", id_loc);
  headerString = f.String("headerString", headerString);
  headerString_sub = f.String("headerString_sub", headerString_sub);
  pointsLevels = f.ComponentRefList<engine::UIImage>("pointsLevels");
  iconReward = f.ComponentRef<engine::UIImage>("iconReward");
  textReward = f.ComponentRef<engine::Text>("textReward");
  bar = f.ComponentRef<engine::UIImage>("bar");
  secret = f.NodeRef("secret");
}
