#pragma once
// One ball of the shop: a button (kind BUTTON_SHOP_BALL, named by the ball's 1-based
// number) showing the ball's picture and how it can be had — a coin or crystal price,
// the videos still to watch ("X2"), dots typed out while a video runs, or the mark of
// the ball in use.
#include <memory>
#include <string>

#include "gui/ButtonCustomNew.h"

namespace engine {
class Node;
class Text;
class UIImage;
struct Sprite;
}  // namespace engine

class GUIShopItemVirt : public ButtonCustomNew {
 public:
  engine::UIImage* imageSelect = nullptr;
  engine::UIImage* imageBackPrice = nullptr;
  engine::UIImage* imageBallAvatar = nullptr;
  engine::Node* go_coin = nullptr;
  engine::Node* go_crystal = nullptr;
  engine::Node* go_done = nullptr;
  engine::Node* go_ads = nullptr;
  engine::Text* textValue = nullptr;

  // Time of one pass of the "..." typing while a video is being watched.
  static constexpr float kTypingSeconds = 1.5f;
  static constexpr const char* kTypingText = "...";

  // Draws the item for a ball state ("coin", "crystal", "reward", "process_reward",
  // anything else: owned) with its int and whether it is the ball in use.
  void Show(const std::string& state, int value, bool inUse);
  void SetAvatar(std::shared_ptr<engine::Sprite> sprite);

  void ReadFields(engine::FieldReader& f) override;

 private:
  // The typing tween targets textValue, so it ends with the text's node.
  void StartTyping();
  void StopTyping();
};
