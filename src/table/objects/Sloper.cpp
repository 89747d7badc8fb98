/*
 * Runs one slope of the table. Start subscribes it to the contact event of its kicking part; a
 * contact with a ball then plays the kick animation, adds score, plays a sound and pushes the
 * ball. The running animation is held in seq, so a new hit replaces the one still playing, and
 * OnDestroy drops both the sequence and the subscription. Off disables the slope's parts but
 * leaves the subscription in place.
 */
#include "table/objects/Sloper.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/SloperActionPartCollider.h"
#include "table/objects/TableObjectSupport.h"

using engine::Ease;
using table_objects::FadeSprite;

// An unknown side name is reported and leaves typeSloper as it was. The numeric form maps straight
// onto the enum, so 1 becomes Left and 2 becomes Right.
void Sloper::ReadFields(engine::FieldReader& f) {
  // The side is authored as a number (0, 1, 2) or a name ("None", "Left", "Right").
  if (const nlohmann::json* side = f.Raw("typeSloper"); side && side->is_string()) {
    const std::string name = side->get<std::string>();
    if (name == "Left") typeSloper = SloperType::Left;
    else if (name == "Right") typeSloper = SloperType::Right;
    else if (name == "None") typeSloper = SloperType::None;
    else f.Error("typeSloper", "unknown side '" + name + "'");
  } else {
    typeSloper = static_cast<SloperType>(f.Int("typeSloper", static_cast<int>(typeSloper)));
  }
  sloperView = f.ComponentRef<engine::SpriteRenderer>("sloperView");
  sloperCollider = f.ComponentRef<engine::PolygonCollider2D>("sloperCollider");
  sloperActionPartNodeMove = f.NodeRef("sloperActionPartNodeMove");
  sloperActionPartNodeScale = f.NodeRef("sloperActionPartNodeScale");
  sloperActionPartView = f.ComponentRef<engine::SpriteRenderer>("sloperActionPartView");
  sloperActionPartCollider = f.ComponentRef<SloperActionPartCollider>("sloperActionPartCollider");
  nodeSlowMotion = f.NodeRef("nodeSlowMotion");
  force = f.Float("force", force);
  sloperActionPartViewWave = f.ComponentRef<engine::SpriteRenderer>("sloperActionPartViewWave");
  sloperActionPartViewGlow = f.ComponentRef<engine::SpriteRenderer>("sloperActionPartViewGlow");
}

void Sloper::Start() {
  // Without the flag a second Start would subscribe again, and one hit would score and kick twice.
  if (SloperActionPartCollider* part = sloperActionPartCollider.Get(); part && !subscribed_) {
    part->eventEnter.Subscribe(this, &Sloper::ActionOnEventEnter);
    subscribed_ = true;
  }
  using table_objects::SetOrder;
  SetOrder(sloperView.Get(), &OrdersLayers::ORDER_SLOPPES_NORMAL);
  SetOrder(sloperActionPartView.Get(), &OrdersLayers::ORDER_SLOPPES_ACTION);
  SetOrder(sloperActionPartViewWave.Get(), &OrdersLayers::ORDER_SLOPPES_ACTION_WAVE);
  SetOrder(sloperActionPartViewGlow.Get(), &OrdersLayers::ORDER_SLOPPES_ACTION_GLOW);
}

void Sloper::OnDestroy() {
  engine::KillAndReset(seq);
  if (SloperActionPartCollider* part = sloperActionPartCollider.Get()) part->eventEnter.UnsubscribeOwner(this);
}

void Sloper::Off() {
  // Each part is checked on its own, so a slope lacking one still switches off the rest.
  if (engine::PolygonCollider2D* c = sloperCollider.Get()) c->SetEnabled(false);
  if (engine::SpriteRenderer* s = sloperView.Get()) s->SetEnabled(false);
  if (engine::SpriteRenderer* s = sloperActionPartView.Get()) s->SetEnabled(false);
  if (SloperActionPartCollider* part = sloperActionPartCollider.Get()) part->Off();
}

void Sloper::ActionOnEventEnter(const engine::Collision2D& collision) {
  if (!table_objects::BallOf(collision)) return;
  KickAnimation();
  table_objects::AddScore(&GamesPoints::GAME_POINT_SLOPPERS);
  SoundManager::Play(&SoundManager::bass);
  table_objects::KickBall(collision, force);
}

// The part stretches to full height from 0 to 0.1 s and sinks back to 0.4 by 0.2 s, with the glow
// in step; the wave runs beside them until 0.3 s.
void Sloper::KickAnimation() {
  // The old sequence must go first, or two of them would drive the same scale and alpha after
  // quick hits.
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  engine::Node* part = sloperActionPartNodeScale.Get();
  seq->Insert(0, engine::DoScaleY(part, 1.0f, kKickHalf)->SetEase(Ease::OutCubic));
  seq->Insert(kKickHalf, engine::DoScaleY(part, kRestScaleY, kKickHalf)->SetEase(Ease::InCubic));
  if (engine::SpriteRenderer* glow = sloperActionPartViewGlow.Get()) {
    seq->Insert(0, FadeSprite(glow, 1.0f, kKickHalf, Ease::OutCubic));
    seq->Insert(kKickHalf, FadeSprite(glow, 0.0f, kKickHalf, Ease::InCubic));
  }
  if (engine::SpriteRenderer* wave = sloperActionPartViewWave.Get()) {
    // A finished wave is left at alpha 1, because the callback below resets only scale and
    // position, so the fade needs this zero start.
    table_objects::SetAlpha(wave, 0.0f);
    engine::Node* n = wave->node();
    seq->Insert(0, engine::DoScale(n, 1.0f, kWaveTime)->SetEase(Ease::OutQuad));
    seq->Insert(0, FadeSprite(wave, 1.0f, kWaveTime, Ease::InOutQuad));
    // The node may be destroyed before the callback runs at 0.3 s, so the lambda holds a Ref and
    // tests it.
    engine::Ref<engine::Node> ref(n);
    seq->InsertCallback(kWaveTime, [ref] {
      if (!ref) return;
      // Zero scale hides the wave although its alpha is still 1, and lets the next one grow from
      // nothing.
      ref->SetLocalScale(engine::Vec3(0.0f));
      ref->SetLocalPosition(engine::Vec3(0.0f));
    });
  }
  ActionEffectPoint();
}
