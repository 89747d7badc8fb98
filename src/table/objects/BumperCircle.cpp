/*
 * Answers a ball's hit on a bumper with animation, sound, a kick and points. isViewActionUpper
 * selects both the draw order in Start and the animation in the collision handler: flash with
 * optional wave, or flash with swell. The flash and the swell share seq, while the wave runs in
 * seqWave_, so restarting one leaves the other alone.
 */
#include "table/objects/BumperCircle.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/TableObjectSupport.h"

using engine::Ease;
using table_objects::FadeSprite;

void BumperCircle::ReadFields(engine::FieldReader& f) {
  spriterendererViewAction = f.ComponentRef<engine::SpriteRenderer>("spriterendererViewAction");
  spriterendererViewBase = f.ComponentRef<engine::SpriteRenderer>("spriterendererViewBase");
  nodeScale = f.NodeRef("nodeScale");
  spriterendererWave = f.ComponentRef<engine::SpriteRenderer>("spriterendererWave");
  force = f.Float("force", force);
  isViewActionUpper = f.Bool("isViewActionUpper", isViewActionUpper);
}

void BumperCircle::Start() {
  using table_objects::SetOrder;
  // The two views swap draw orders here; the base takes the action order and the flash view the
  // normal one.
  if (isViewActionUpper) {
    SetOrder(spriterendererViewBase.Get(), &OrdersLayers::ORDER_CIRCLES_ACTION);
    SetOrder(spriterendererViewAction.Get(), &OrdersLayers::ORDER_CIRCLES_NORMAL);
  } else {
    SetOrder(spriterendererViewBase.Get(), &OrdersLayers::ORDER_CIRCLES_NORMAL);
    SetOrder(spriterendererViewAction.Get(), &OrdersLayers::ORDER_CIRCLES_ACTION);
  }
  SetOrder(spriterendererWave.Get(), &OrdersLayers::ORDER_CIRCLES_WAVE);
}

void BumperCircle::OnDestroy() {
  // Both sequences are stopped, as neither contains the other and their tweens drive the bumper's
  // sprites and nodes.
  engine::KillAndReset(seq);
  engine::KillAndReset(seqWave_);
}

void BumperCircle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!table_objects::BallOf(collision)) return;
  if (isViewActionUpper) {
    AnimationFlash();
    if (spriterendererWave) AnimationWave();
  } else {
    AnimationScaleAndFlash();
  }
  SoundManager::Play(&SoundManager::pop);
  table_objects::KickBall(collision, force);
  table_objects::AddScore(&GamesPoints::GAME_POINT_CIRCLE);
  ActionEffectPoint();
}

void BumperCircle::AnimationScaleAndFlash() {
  // A new hit replaces a running animation. The targets are fixed, so a swell cut short still ends
  // at 1 and does not build up over quick hits.
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  if (engine::Node* n = nodeScale.Get()) {
    // The swell reaches 1.2 after 0.1 s and is back at 1 after 0.2 s, in step with the flash
    // inserted at the same times.
    seq->Insert(0, engine::DoScale(n, kSwellScale, kFlashHalf)->SetEase(Ease::OutCubic));
    seq->Insert(kFlashHalf, engine::DoScale(n, 1.0f, kFlashHalf)->SetEase(Ease::InCubic));
  }
  if (engine::SpriteRenderer* flash = spriterendererViewAction.Get()) {
    seq->Insert(0, FadeSprite(flash, 1.0f, kFlashHalf, Ease::OutCubic));
    seq->Insert(kFlashHalf, FadeSprite(flash, 0.0f, kFlashHalf, Ease::InCubic));
  }
}

void BumperCircle::AnimationFlash() {
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  engine::SpriteRenderer* flash = spriterendererViewAction.Get();
  // Appended fades run one after the other, giving the same 0.1 s up and 0.1 s down as the
  // inserted pair in AnimationScaleAndFlash.
  seq->Append(FadeSprite(flash, 1.0f, kFlashHalf, Ease::OutCubic));
  seq->Append(FadeSprite(flash, 0.0f, kFlashHalf, Ease::InCubic));
}

// The wave has its own sequence so that it runs alongside the flash.
void BumperCircle::AnimationWave() {
  engine::SpriteRenderer* wave = spriterendererWave.Get();
  if (!wave) return;
  // Tweens on the sprite and on its node are cleared separately, because the fades act on one and
  // the scaling on the other.
  engine::KillTweensOf(wave);
  engine::KillTweensOf(wave->node());
  engine::KillAndReset(seqWave_);
  engine::Node* n = wave->node();
  seqWave_ = engine::NewSequence();
  seqWave_->SetTarget(wave);
  seqWave_->Insert(0, FadeSprite(wave, 1.0f, kWaveHalf, Ease::InCirc));
  seqWave_->Insert(kWaveHalf, FadeSprite(wave, 0.0f, kWaveHalf, Ease::OutCirc));
  // Scale passes 0.5 at 0.4 s, when the alpha peaks, and reaches 1 at 0.8 s as the wave fades out.
  seqWave_->Insert(0, engine::DoScale(n, 0.5f, kWaveHalf)->SetEase(Ease::InCirc));
  seqWave_->Insert(kWaveHalf, engine::DoScale(n, 1.0f, kWaveHalf)->SetEase(Ease::OutCirc));
  engine::Ref<engine::Node> ref(n);
  // Back to zero after 0.8 s, so the next wave grows from nothing; the Ref is tested because the
  // node may be gone by then.
  seqWave_->InsertCallback(2 * kWaveHalf, [ref] {
    if (ref) ref->SetLocalScale(engine::Vec3(0.0f));
  });
}
