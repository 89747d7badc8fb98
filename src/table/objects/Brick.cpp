/*
 * Counts a brick down to its break and shows the damage. A ball contact reaches Hit, which lowers
 * count_step_fade and then picks the view, tests for the break and starts the wave, in that order.
 * The view and the break test both read the lowered count, so it must change first. Once
 * isComplete is set, further hits return early and the count stays put.
 */
#include "table/objects/Brick.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/BrickGlass.h"
#include "table/objects/TableObjectSupport.h"

namespace {

void Show(engine::SpriteRenderer* s, bool on) {
  if (s) s->SetEnabled(on);
}
void NodeActive(engine::SpriteRenderer* s, bool on) {
  if (s && s->node()) s->node()->SetActive(on);
}

}  // namespace

void Brick::ReadFields(engine::FieldReader& f) {
  spriteRenderer_view1 = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer_view1");
  spriteRenderer_view2 = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer_view2");
  spriteRenderer_view3 = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer_view3");
  spriteRenderer_view2_glass = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer_view2_glass");
  spriteRenderer_view3_glass = f.ComponentRef<engine::SpriteRenderer>("spriteRenderer_view3_glass");
  brickCollider = f.ComponentRef<engine::BoxCollider2D>("brickCollider");
  effectWave = f.ComponentRef<engine::SpriteRenderer>("effectWave");
  BrickGlass = f.ComponentRef<::BrickGlass>("BrickGlass");
}

void Brick::Start() {
  FindCollider();
  using table_objects::SetOrder;
  for (auto* s : {spriteRenderer_view1.Get(), spriteRenderer_view2.Get(), spriteRenderer_view3.Get(),
                  spriteRenderer_view2_glass.Get(), spriteRenderer_view3_glass.Get()})
    SetOrder(s, &OrdersLayers::ORDER_BRICK);
  SetOrder(effectWave.Get(), &OrdersLayers::ORDER_BRICK_WAVE);
}

void Brick::OnDestroy() { engine::KillAndReset(seq); }

void Brick::FindCollider() {
  if (!brickCollider && node()) brickCollider = node()->GetComponent<engine::BoxCollider2D>();
}

void Brick::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (isComplete || !table_objects::BallOf(collision)) return;
  // The first contact supplies the wave's centre; with no contacts listed, the collision's own
  // point stands in.
  Hit(collision.contactCount > 0 ? collision.contacts[0].point : collision.point);
}

void Brick::Hit(engine::Vec2 contactPoint) {
  if (isComplete) return;
  // The boost empties the counter at once and skips eventStepDestruct, so listeners to the steps
  // hear nothing of this hit.
  if (table_objects::IsLeftBoostInUse()) {
    count_step_fade = 0;
    isBallImbaDestruct = true;
  } else {
    const int c = count_step_fade;
    // The event goes out before the count drops: with STEPS 3 and 3 hits left it sends 3 - 3 + 1 =
    // 1, and a listener reading count_step_fade still sees 3.
    eventStepDestruct.Invoke(STEPS - c + 1);
    count_step_fade = c - 1;
  }
  ShowViewsByHitsLeft();
  CheckComplete();
  Wave(contactPoint);
}

void Brick::ShowViewsByHitsLeft() {
  engine::SpriteRenderer* v1 = spriteRenderer_view1.Get();
  engine::SpriteRenderer* v2 = spriteRenderer_view2.Get();
  engine::SpriteRenderer* v3 = spriteRenderer_view3.Get();
  const int left = count_step_fade;
  // With three or more hits left the views stay as authored, glass overlays included.
  if (left >= 3) return;
  if (left == 2) {
    Show(v1, false);
    Show(v2, true);
    NodeActive(v2, true);
    Show(v3, false);
  } else if (left == 1) {
    Show(v1, false);
    Show(v2, false);
    NodeActive(v2, false);
    Show(v3, true);
    NodeActive(v3, true);
  } else {
    Show(v1, false);
    Show(v2, false);
    NodeActive(v3, false);
    Show(v3, false);
  }
  // The glass overlays go with the view they cover.
  Show(spriteRenderer_view2_glass.Get(), left == 2);
  Show(spriteRenderer_view3_glass.Get(), left == 1);
}

void Brick::CheckComplete() {
  if (count_step_fade > 0) return;
  isComplete = true;
  // Looked up again because Hit is public and may run before Start has found the collider.
  FindCollider();
  if (engine::BoxCollider2D* c = brickCollider.Get()) c->SetIsTrigger(true);
  if (::BrickGlass* glass = BrickGlass.Get()) glass->StartGlass();
  if (eventCompleteDestruct.HasSubscribers()) {
    eventCompleteDestruct.Invoke();
    ActionEffectPoint();
  }
  // Follows the completion event, so a listener to both hears of the break first and of the boost
  // second.
  if (isBallImbaDestruct && eventImbaBallDestruct.HasSubscribers()) eventImbaBallDestruct.Invoke();
}

void Brick::Wave(engine::Vec2 point) {
  engine::SpriteRenderer* wave = effectWave.Get();
  // A brick without a wave sprite also stays silent, since the sound comes after this return.
  if (!wave) return;
  SoundManager::Play(&SoundManager::techno_kick);
  engine::Node* n = wave->node();
  n->SetPosition(engine::Vec3(point.x, point.y, 0.0f));
  // The previous wave is dropped first; otherwise two sequences would drive the same sprite when
  // hits come less than 0.2 s apart.
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  using engine::Ease;
  seq->Insert(0, table_objects::FadeSprite(wave, 1.0f, kWaveHalf, Ease::Linear));
  seq->Insert(kWaveHalf, table_objects::FadeSprite(wave, 0.0f, kWaveHalf, Ease::Linear));
  // Starting from zero, the wave grows to full scale over 0.2 s while its alpha rises for 0.1 s
  // and falls for 0.1 s.
  n->SetLocalScale(engine::Vec3(0.0f));
  seq->Insert(0, engine::DoScale(n, 1.0f, 2 * kWaveHalf)->SetEase(Ease::Linear));
  // The callback runs 0.2 s later, so it holds a Ref it can test instead of the raw node pointer.
  engine::Ref<engine::Node> ref(n);
  seq->InsertCallback(2 * kWaveHalf, [ref] {
    if (ref) ref->SetLocalScale(engine::Vec3(0.0f));
  });
}
