/*
 * Carries a picture cell from its authored fields to its burst. CreateBoom swaps the placeholder
 * sprite for a transparent blot inside a new holder, and records the holder, the node it hangs
 * from and its scale, which the attach and recovery methods read later. SetBurstsColorCell fades
 * in the sprite that spriteRendererBoom then refers to and passes on to BurstsColorCell, which
 * switches the views and raises the events unless the cell is already taken. CreateBoom has to
 * come before the burst, or there is no blot to fade in.
 */
#include "table/cells/ColorCell.h"

#include <cmath>

#include "core/Core.h"
#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "table/cells/Bolt.h"
#include "table/cells/CellServices.h"
#include "table/cells/ClippingGroup.h"
#include "table/cells/ColliderDetectionColorCell.h"

namespace {

engine::SpriteRenderer* SpriteOf(engine::Node* n) {
  return n ? n->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Divides, giving the numerator itself when the divisor is zero or not finite, so an
// authored zero scale or width never turns a blot into infinities.
float SafeDivide(float a, float b) {
  if (b == 0.0f || !std::isfinite(b)) return a;
  return a / b;
}

}  // namespace

void ColorCell::ReadFields(engine::FieldReader& f) {
  spriteRendererBoom = f.ComponentRef<engine::SpriteRenderer>("spriteRendererBoom");
  viewNormal = f.NodeRef("viewNormal");
  viewAction = f.NodeRef("viewAction");
  detectionCollision = f.ComponentRef<ColliderDetectionColorCell>("detectionCollision");
  if (f.Has("clippingGroup")) clippingGroup = f.ComponentRef<ClippingGroup>("clippingGroup");
  Enabled = f.Bool("Enabled", Enabled);
  koef_scale_bolt = f.Float("koef_scale_bolt", koef_scale_bolt);
  SpawnChance = f.Float("SpawnChance", SpawnChance);
  MinMaxScaleSize = f.Vec2("MinMaxScaleSize", MinMaxScaleSize);
  colorSet = f.Color("colorSet", colorSet);
  _color = f.Color("_color", _color);
}

void ColorCell::Start() { PrepareViews(); }

void ColorCell::PrepareViews() {
  if (viewsPrepared_) return;
  viewsPrepared_ = true;
  if (detectionCollision) detectionCollision->Init(this);
  Core* core = Core::Q();
  if (!core || !core->Data) return;
  const auto& orders = core->Data->ordersLayers;
  if (auto* s = SpriteOf(viewNormal.Get())) s->sortingOrder = orders.ORDER_CELL_VIEW_NORMAL;
  if (auto* s = SpriteOf(viewAction.Get())) s->sortingOrder = orders.ORDER_CELL_VIEW_ACTION;
}

void ColorCell::IsBurstsColorCell(bool value) {
  isTake = value;
  if (viewAction) viewAction->SetActive(value);
  if (viewNormal) viewNormal->SetActive(!value);
}

void ColorCell::SetBurstsColorCell(int orderLayerBoom) {
  if (engine::SpriteRenderer* boom = spriteRendererBoom.Get()) {
    boom->sortingOrder = orderLayerBoom;
    // The fade goes on after this call returns, so both lambdas hold a reference and test it each
    // time instead of keeping the raw pointer.
    engine::Ref<engine::SpriteRenderer> ref(boom);
    engine::DoFade([ref] { return ref ? ref->color : engine::Color::Clear(); },
                   [ref](const engine::Color& c) {
                     if (ref) ref->color = c;
                   },
                   1.0f, 0.1f, boom)
        ->SetEase(engine::Ease::InCubic);
  }
  CellServices::AddAchievementLevel("daily_200bolts", 1.0f);
  BurstsColorCell();
}

void ColorCell::BurstsColorCell() {
  if (isTake) return;
  // isTake has to be true before the event goes out: EngineGroupColor counts the untaken cells
  // inside its handler, and the last cell would otherwise still count itself.
  IsBurstsColorCell(true);
  eventColorBurst.Invoke(this);
  ActionEffectPoint();
}

void ColorCell::CreateBoom(const engine::Template& bolt, const engine::Vec3& position, const engine::Vec3& euler) {
  // 1. The blot and its holder.
  engine::Node* blot = bolt.Instantiate(nullptr);
  engine::Node* holder = engine::Node::Create("Node", nullptr);
  transBolts = holder;

  // 2. The holder sits in the detection node, where the placeholder sprite was.
  engine::SpriteRenderer* placeholder = spriteRendererBoom.Get();
  engine::Node* detection = placeholder ? placeholder->node()->parent() : nullptr;
  // Without a placeholder the holder goes under the collider's node, and failing that under the
  // cell itself, so it gets a parent in each case.
  if (!detection && detectionCollision) detection = detectionCollision->node();
  if (!detection) detection = node();
  nodeDetection = detection;
  Library::SetParentPrototype(holder, detection);

  // 3. The placeholder gives way to the blot's sprite, invisible until the burst.
  if (placeholder) placeholder->node()->Destroy();
  engine::SpriteRenderer* sprite = SpriteOf(blot);
  spriteRendererBoom = sprite;
  if (sprite) sprite->color = engine::Color(colorSet.r, colorSet.g, colorSet.b, 0.0f);

  // 4. Size: the holder's world scale becomes s on every axis.
  const Bolt* boltInfo = blot ? blot->GetComponentInChildren<Bolt>(true) : nullptr;
  const float boltWidth = boltInfo ? boltInfo->width : 1.0f;
  const float colliderScale = detectionCollision ? detectionCollision->node()->lossyScale().x : 1.0f;
  // With koef_scale_bolt 1, a collider scale of 0.5 and a blot width of 2, s is 0.5 / 2 = 0.25.
  const float s = SafeDivide(koef_scale_bolt * colliderScale, boltWidth);
  // Read after parenting, so that it includes the scale of the detection node. If L.x is 0.5 and s
  // is 0.25, the local x scale becomes 0.5.
  const engine::Vec3 L = holder->lossyScale();
  tempScale = engine::Vec3(SafeDivide(s, L.x), SafeDivide(s, L.y), SafeDivide(s, L.z));
  holder->SetLocalScale(tempScale);

  // 5. The blot inside the holder.
  if (blot) {
    Library::SetParentPrototype(blot, holder);
    blot->SetLocalPosition(position);
    blot->SetLocalEulerAngles(euler);
  }

  // 6. A masked cell clips its blot to the group's stencil.
  if (ClippingGroup* group = clippingGroup.Get()) {
    // Must run before the id is read below: an authored 1 has become 7 by then. Cells that share
    // the group get the same 7, since only the first call remaps.
    group->SetMask();
    CellServices::ApplyBoltMaterial(sprite, group->ClippingGroupId());
    if (blot) {
      auto* own = blot->AddComponent<ClippingGroup>();
      own->clippingGroupId = group->ClippingGroupId();
      if (Bolt* b = blot->GetComponentInChildren<Bolt>(true)) b->clippingGroup = group;
    }
    if (auto* maskSprite = group->node()->GetComponent<engine::SpriteRenderer>()) {
      if (Core* core = Core::Q(); core && core->Data)
        maskSprite->sortingOrder = core->Data->ordersLayers.ORDER_BOLTS_MASKS;
    }
  }
}

// Takes the mask along with the blot holder, so that the clipped region travels with the blot it
// clips.
void ColorCell::TempAttachBolts(engine::Node* target) {
  if (!target) return;
  if (transBolts) Library::SetParentPrototype(transBolts.Get(), target);
  if (ClippingGroup* group = clippingGroup.Get()) Library::SetParentPrototype(group->node(), target);
}

void ColorCell::RecoveryAttachBolts() {
  if (!transBolts || !nodeDetection) return;
  Library::SetParentPrototype(transBolts.Get(), nodeDetection.Get());
  // tempScale was worked out for the detection node as parent, so it is applied again once the
  // holder is back there.
  transBolts->SetLocalScale(tempScale);
}

void ColorCell::TempAttachBoltsGroup(engine::Node* target) {
  // Kept even when the cell has no holder, because RecoveryAttachBoltsGroup uses it as the parent
  // for the mask.
  tempEngineTransform = target;
  if (transBolts && target) transBolts->SetParent(target, true);
}

// Unlike RecoveryAttachBolts, this leaves the holder under its current parent and only lines up
// its position with the detection node.
void ColorCell::RecoveryAttachBoltsGroup() {
  if (transBolts && nodeDetection) transBolts->SetPosition(nodeDetection->position());
  if (ClippingGroup* group = clippingGroup.Get())
    if (tempEngineTransform) group->node()->SetParent(tempEngineTransform.Get(), true);
}
