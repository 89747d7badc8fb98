/*
 * Places the start point by a local offset and builds a child sprite whose alpha shows or hides
 * it. Init has to run before IsShow can fade anything, because IsShow reaches the sprite through
 * the reference Init stores; until then it only records the flag.
 */
#include "table/ball/BallPoint.h"

#include "core/PaletteStyle.h"
#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/TableObjectSupport.h"

void BallPoint::Init(engine::Component* owner) { Init(owner ? owner->node() : nullptr); }

void BallPoint::Init(engine::Node*) {
  node()->SetLocalPosition({0, OFFSET_POINT_BALL, 0});
  engine::Node* view = engine::Node::Create("spriteRendererView", node());
  view->SetLocalPosition({0, 0, 0});
  view->SetLocalRotation(engine::QuatIdentity());
  view->SetLocalScale(engine::Vec3(SCALE_VIEW_SPRITE));
  auto* sprite = view->AddComponent<engine::SpriteRenderer>();
  Core* core = Core::Q();
  if (core && core->Data) sprite->sortingOrder = core->Data->ordersLayers.ORDER_BACKGROUND_BALL_POINT_VIEW;
  if (core && core->Model)
    if (PaletteStyle* palette = core->Model->currentPaletteStyle()) sprite->sprite = palette->ballPointView;
  // Starts transparent to agree with isShow being false.
  sprite->color.a = 0;
  spriteRendererView = sprite;
}

void BallPoint::IsShow(bool value) {
  isShow = value;
  engine::SpriteRenderer* sprite = spriteRendererView.Get();
  if (!sprite) return;
  // Stops a fade still in progress, so a quick show then hide does not leave two tweens driving
  // the same alpha.
  engine::KillTweensOf(sprite);
  table_objects::FadeSprite(sprite, value ? 1.0f : 0.0f, 0.4f, value ? engine::Ease::OutCubic : engine::Ease::InCubic);
}
