/*
 * Gives the table's obstacles their shared helpers: finding the ball behind a node, collider or
 * contact, pushing it, and reading score points and drawing orders from the configuration. The
 * collider and contact lookups build on the node lookup, trying the touched node first and then
 * the node of its body. Helpers that need Core test it and the parts they read, and without them
 * do nothing or return a neutral value.
 */
#include "table/objects/TableObjectSupport.h"

#include "core/Core.h"
#include "core/TypeAssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/ball/BallController.h"

namespace table_objects {

BallController* BallOf(const engine::Node* node) {
  return node ? node->GetComponentInParent<BallController>() : nullptr;
}

BallController* BallOf(const engine::Collider2D* collider) {
  if (!collider || collider->isTrigger()) return nullptr;
  if (BallController* b = BallOf(collider->node())) return b;
  if (engine::Rigidbody2D* body = collider->attachedRigidbody()) return BallOf(body->node());
  return nullptr;
}

BallController* BallOf(const engine::Collision2D& collision) {
  if (BallController* b = BallOf(collision.node)) return b;
  if (collision.rigidbody) return BallOf(collision.rigidbody->node());
  return nullptr;
}

// With normal (0, -1) and force 300 the body receives (0, 300). The first contact point's normal
// is preferred; the collision's own normal serves when there are no contact points.
void KickBall(const engine::Collision2D& collision, float force) {
  engine::Rigidbody2D* body = collision.rigidbody;
  if (!body) return;
  const engine::Vec2 n = collision.contactCount > 0 ? collision.contacts[0].normal : collision.normal;
  body->AddForce(-(n * force), engine::ForceMode2D::Force);
}

TypeButtonLevel* ReadButtonLevel(const engine::FieldReader& f, std::string_view field) {
  const std::string ref = f.String(field);
  if (ref.empty()) return nullptr;
  // A '#' marks an asset reference, which the asset store resolves; anything else is looked up as
  // a plain name in Core's data. Only the plain-name route logs here, and it also does so when
  // that data is absent.
  if (ref.find('#') != std::string::npos) return TypeAssetStore::Get().Resolve<TypeButtonLevel>(ref);
  Core* core = Core::Q();
  TypeButtonLevel* kind = core && core->Data ? core->Data->typesButtonsLevel.Find(ref) : nullptr;
  if (!kind) f.Error(field, "unknown table button kind '" + ref + "'");
  return kind;
}

// The caller passes a pointer to member, so the points are read from the configuration at the
// moment of the hit.
void AddScore(int GamesPoints::*point) {
  Core* core = Core::Q();
  if (core && core->Model && core->Data) core->Model->AddToScoreGamePoint(core->Data->gamesPoints.*point);
}

int Order(int OrdersLayers::*order) {
  Core* core = Core::Q();
  return core && core->Data ? core->Data->ordersLayers.*order : 0;
}

void SetOrder(engine::SpriteRenderer* sprite, int OrdersLayers::*order) {
  if (sprite) sprite->sortingOrder = Order(order);
}

bool IsLeftBoostInUse() {
  Core* core = Core::Q();
  if (!core || !core->Model) return false;
  ValuesIndication* v = core->Model->valueLeftBoost();
  return v && v->GetString(0) == "use";
}

engine::TweenPtr FadeSprite(engine::SpriteRenderer* sprite, float alpha, float duration, engine::Ease ease) {
  // Both lambdas outlive this call, so they hold a Ref and test it on each use instead of keeping
  // the raw pointer.
  engine::Ref<engine::SpriteRenderer> ref(sprite);
  engine::TweenPtr t = engine::DoFade([ref] { return ref ? ref->color : engine::Color::Clear(); },
                                      [ref](const engine::Color& c) {
                                        if (ref) ref->color = c;
                                      },
                                      alpha, duration, sprite);
  t->SetEase(ease);
  return t;
}

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
  if (sprite) sprite->color.a = alpha;
}

}  // namespace table_objects
