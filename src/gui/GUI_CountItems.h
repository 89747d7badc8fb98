#pragma once
// A row of ball icons, one per ball left in the round, each showing the ball in use.
// The icons are copies of an item template laid out by the row's own layout.
#include <memory>
#include <vector>

#include "gui/ItemGUI.h"
#include "gui/ValueListeners.h"

class ValuesIndication;
namespace engine {
class Template;
class UIImage;
}  // namespace engine

class GUI_CountItems : public ItemGUI {
 public:
  std::shared_ptr<engine::Template> item;  // one ball icon (with an image)
  bool isStartDestroy = false;
  std::vector<engine::UIImage*> listImages;

  void INDICATION_COUNT_BALLS_eventUpdateIndication(ValuesIndication* v);
  void SetCountItems(int count);
  void callBackFunction(ValuesIndication* v);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  gui::ValueListeners balls_;
};
