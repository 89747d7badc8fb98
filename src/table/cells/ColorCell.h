#pragma once
// One cell of a level's picture. It shows its normal view until the ball touches it;
// then it bursts: the painted view replaces the normal one and its paint blot (made at
// the group's Init by CreateBoom) fades in. Movers can carry its blot holder with them
// while the cell moves.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "table/InterActionObject.h"

namespace engine {
class Node;
class SpriteRenderer;
class Template;
}  // namespace engine
class ClippingGroup;
class ColliderDetectionColorCell;

class ColorCell : public InterActionObject {
 public:
  engine::Event<ColorCell*> eventColorBurst;
  engine::Ref<engine::SpriteRenderer> spriteRendererBoom;
  engine::Ref<engine::Node> viewNormal;
  engine::Ref<engine::Node> viewAction;
  engine::Ref<ColliderDetectionColorCell> detectionCollision;
  engine::Ref<ClippingGroup> clippingGroup;
  bool Enabled = true;
  float koef_scale_bolt = 1.0f;
  float SpawnChance = 0.5f;
  engine::Vec2 MinMaxScaleSize{0.5f, 1.2f};
  engine::Color colorSet = engine::Color::White();
  engine::Color _color = engine::Color::White();
  bool isTake = false;
  engine::Vec3 tempScale{1, 1, 1};
  engine::Ref<engine::Node> nodeDetection;
  engine::Ref<engine::Node> transBolts;
  engine::Ref<engine::Node> tempEngineTransform;

  bool IsBurstsColorCell() const { return isTake; }
  // true shows the painted view, false the normal view.
  void IsBurstsColorCell(bool value);
  const engine::Color& color() const { return colorSet; }
  void SetColor(const engine::Color&) {}

  // Shows the blot at that drawing order (fading in) and bursts the cell.
  void SetBurstsColorCell(int orderLayerBoom);
  // Bursts once: painted view, eventColorBurst, then the effect point.
  void BurstsColorCell();
  // Builds the cell's blot from a blot template, at a local position and Euler angles
  // inside the blot holder.
  void CreateBoom(const engine::Template& bolt, const engine::Vec3& position, const engine::Vec3& euler);

  // Moves the blot holder onto a mover and back.
  void TempAttachBolts(engine::Node* target);
  void RecoveryAttachBolts();
  void TempAttachBoltsGroup(engine::Node* target);
  void RecoveryAttachBoltsGroup();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

 private:
  void PrepareViews();
  bool viewsPrepared_ = false;
};
