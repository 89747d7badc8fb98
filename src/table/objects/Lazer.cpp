/*
 * Runs the beam's tweens and passes on the touches reported by LazerDetection. seq holds either
 * the looping pulse or the retraction, and extend_ the growth; starting one direction kills the
 * other's tweens, so they do not fight over the root's y scale. isEnableLazer gates both
 * animations: Start sets it, OffLazer clears it, and after that StartAnimation and EndAnimation
 * return at once.
 */
#include "table/objects/Lazer.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/LazerDetection.h"
#include "table/objects/TableObjectSupport.h"

using engine::Ease;

void Lazer::ReadFields(engine::FieldReader& f) {
  startNode = f.NodeRef("startNode");
  endNode = f.NodeRef("endNode");
  lazer_view_1 = f.ComponentRef<engine::SpriteRenderer>("lazer_view_1");
  lazer_view_2 = f.ComponentRef<engine::SpriteRenderer>("lazer_view_2");
  start_laser = f.ComponentRef<engine::SpriteRenderer>("start_laser");
  end_laser = f.ComponentRef<engine::SpriteRenderer>("end_laser");
  LazerDetection = f.ComponentRef<::LazerDetection>("LazerDetection");
}

void Lazer::Start() {
  if (::LazerDetection* d = LazerDetection.Get(); d && !subscribed_) {
    d->eventDetection.Subscribe(this, &Lazer::EventLacer);
    subscribed_ = true;
  }
  // Must be set first, or StartAnimation returns without doing anything.
  isEnableLazer = true;
  StartAnimation();
  using table_objects::SetOrder;
  SetOrder(lazer_view_1.Get(), &OrdersLayers::ORDER_LAZER_BASE);
  SetOrder(lazer_view_2.Get(), &OrdersLayers::ORDER_LAZER_ADD);
  SetOrder(start_laser.Get(), &OrdersLayers::ORDER_LAZER_PARTICAL);
  SetOrder(end_laser.Get(), &OrdersLayers::ORDER_LAZER_PARTICAL);
}

void Lazer::OnDestroy() {
  engine::KillAndReset(seq);
  engine::KillAndReset(extend_);
  if (::LazerDetection* d = LazerDetection.Get()) d->eventDetection.UnsubscribeOwner(this);
}

// Passed on whether or not the beam is enabled: a retracted beam no longer reaches the ball.
void Lazer::EventLacer() { eventLazer.Invoke(); }

void Lazer::StartAnimation() {
  if (!isEnableLazer) return;
  engine::SpriteRenderer* pulse = lazer_view_2.Get();
  if (!startNode || !pulse) {
    engine::KillAndReset(seq);
    return;
  }
  engine::KillAndReset(extend_);
  // Kept out of seq, whose endless loop would replay the growth with each pulse.
  extend_ = engine::DoScaleY(startNode.Get(), 1.0f, kBeamTime);
  extend_->SetEase(Ease::InBack);
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  engine::Node* p = pulse->node();
  seq->Insert(0, engine::DoScaleY(p, kPulseHighY, kPulseHalf)->SetEase(Ease::OutCubic));
  seq->Insert(0, table_objects::FadeSprite(pulse, 1.0f, kPulseHalf, Ease::OutCubic));
  seq->Insert(kPulseHalf, engine::DoScaleY(p, kPulseLowY, kPulseHalf)->SetEase(Ease::InCubic));
  seq->Insert(kPulseHalf, table_objects::FadeSprite(pulse, 0.0f, kPulseHalf, Ease::InCubic));
  // One pulse lasts 0.8 s: to y scale 0.7 and full alpha by 0.4 s, then down to 0.25 and clear.
  seq->SetLoops(-1, engine::LoopType::Restart);
}

void Lazer::EndAnimation() {
  if (!isEnableLazer) return;
  engine::KillAndReset(seq);
  // A beam still growing out stops where it is and retracts from there.
  engine::KillAndReset(extend_);
  if (!startNode) return;
  seq = engine::NewSequence();
  seq->SetTarget(this);
  // The pulse was killed above, so the retraction can reuse seq; a later StartAnimation kills it
  // there.
  seq->Append(engine::DoScaleY(startNode.Get(), 0.0f, kBeamTime)->SetEase(Ease::OutBack));
}

void Lazer::OffLazer() {
  // The retraction comes first, because EndAnimation does nothing once the flag is cleared.
  EndAnimation();
  isEnableLazer = false;
}
