#pragma once
// The cooldown fill of an in-game boost button: while the boost is in use the fill is
// full, otherwise it shows how much of the boost's activation time has passed.
#include "core/TypeAssets.h"
#include "engine/core/Component.h"

class ValuesIndication;
namespace engine {
class UIImage;
}

class ButtonCustomNewBack : public engine::Component {
 public:
  TypeStyle* typeStyle = nullptr;
  engine::UIImage* imageFill = nullptr;
  TypeIndicationValue* typeIndication = nullptr;

  void callback_LEFT_BOOST(ValuesIndication* v);
  void callback_RIGHT_BOOST(ValuesIndication* v);

  void Start() override;
  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void Fill(ValuesIndication* v, float activateTime);
  TypeIndicationValue* subscribed_ = nullptr;
};
