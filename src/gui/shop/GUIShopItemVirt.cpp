/*
 * Draws one shop item from a ball's state. Show first settles which parts are visible and what the
 * text says, then applies it all in one pass, so nothing from the previous state stays on screen.
 * The typed dots are a looping tween on the same text, which is why each redraw stops it first.
 */
#include "gui/shop/GUIShopItemVirt.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/GuiSupport.h"

namespace {
void SetActive(engine::Node* n, bool on) {
  if (n) n->SetActive(on);
}
}  // namespace

void GUIShopItemVirt::SetAvatar(std::shared_ptr<engine::Sprite> sprite) {
  // A null sprite leaves the picture already shown in place.
  if (imageBallAvatar && sprite) imageBallAvatar->sprite = std::move(sprite);
}

void GUIShopItemVirt::StopTyping() {
  if (textValue) engine::KillTweensOf(textValue);
}

void GUIShopItemVirt::StartTyping() {
  if (!textValue) return;
  engine::Text* t = textValue;
  // The text starts empty, which matches the tween's first step of no dots.
  t->text.clear();
  // Types the dots one at a time and starts again from nothing after each pass.
  const std::string target = kTypingText;
  // The getter and setter outlive this call, so they share the progress value through a shared
  // pointer instead of a local variable.
  auto shown = std::make_shared<float>(0.0f);
  engine::DoFloat([shown] { return *shown; },
                  [t, target, shown](float n) {
                    *shown = n;
                    // The cast drops the fraction, so 2.7 shows two dots. Running to 3.999 instead
                    // of 3 gives no dots, one, two and three about a quarter of the pass each,
                    // roughly 0.375 s. The clamp keeps the count within the target's length.
                    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(n), 0, target.size());
                    t->text = target.substr(0, count);
                  },
                  static_cast<float>(target.size()) + 0.999f, kTypingSeconds, t)
      ->SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void GUIShopItemVirt::Show(const std::string& state, int value, bool inUse) {
  // A typing tween left running would overwrite the price written below.
  StopTyping();
  bool select = false, back = true, coin = false, crystal = false, done = false, ads = false;
  std::string text;
  if (state == "coin") {
    coin = true;
    text = std::to_string(value);
  } else if (state == "crystal") {
    crystal = true;
    text = std::to_string(value);
  } else if (state == "reward") {
    ads = true;
    text = "X" + std::to_string(value);
  } else if (state == "process_reward") {
    // typed below
  } else {
    // An owned ball has no price backing; its frame and done mark appear together, only while it
    // is in use.
    back = false;
    select = inUse;
    done = inUse;
  }
  gui::SetDrawn(imageSelect, select);
  gui::SetDrawn(imageBackPrice, back);
  if (textValue) textValue->text = text;
  SetActive(go_coin, coin);
  SetActive(go_crystal, crystal);
  SetActive(go_done, done);
  SetActive(go_ads, ads);
  // Comes after the text is set above, since the typing takes that text over.
  if (state == "process_reward") StartTyping();
}

void GUIShopItemVirt::ReadFields(engine::FieldReader& f) {
  ReadButtonFields(f);
  imageSelect = f.ComponentRef<engine::UIImage>("imageSelect");
  imageBackPrice = f.ComponentRef<engine::UIImage>("imageBackPrice");
  imageBallAvatar = f.ComponentRef<engine::UIImage>("imageBallAvatar");
  go_coin = f.NodeRef("go_coin");
  go_crystal = f.NodeRef("go_crystal");
  go_done = f.NodeRef("go_done");
  go_ads = f.NodeRef("go_ads");
  textValue = f.ComponentRef<engine::Text>("textValue");
}
