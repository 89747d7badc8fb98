#pragma once
// The ball shop: one item per ball of the game, built each time the window opens and
// redrawn from the ball states whenever they (or the ball in use) change. Opening it
// also mends a video reward that was cut off when the shop was last left. The shop only
// shows; item presses travel through the window to the scene controller.
#include <string>
#include <vector>

#include "engine/core/tween/Sequence.h"
#include "gui/WindowGUI.h"

class ButtonCustomNew;
class GUIShopItemVirt;
class ValuesIndication;
namespace engine {
class RectTransform;
struct Sprite;
}  // namespace engine

class GUIWindow_Shop : public WindowGUI {
 public:
  static constexpr const char* kItemResource = "GUI/GUI_ShopItemVirt";

  engine::RectTransform* rectTransformPageShopVirt = nullptr;
  std::vector<GUIShopItemVirt*> listButtonShopVirt;
  std::vector<ButtonCustomNew*> listButtonCustomNews;
  engine::SequencePtr seqProcessReward;
  std::string lastPressedBall;  // Name of the item pressed last ("1" … N)

  void Init() override;
  void GenerateItems();
  void UpdateBallsState(ValuesIndication* v);
  void UpdateItems(ValuesIndication* v);

  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void UpdateCurrentBall(ValuesIndication* v);
  std::shared_ptr<engine::Sprite> BallSprite(int index) const;
  bool subscribed_ = false;
};
