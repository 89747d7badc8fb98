/*
 * Passes each collision on through eventEnter without filtering, so the subscriber decides what
 * counts as a hit.
 */
#include "table/objects/SloperActionPartCollider.h"

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/BoxCollider2D.h"

void SloperActionPartCollider::ReadFields(engine::FieldReader& f) {
  boxCollider = f.ComponentRef<engine::BoxCollider2D>("boxCollider");
}

void SloperActionPartCollider::Start() { FindCollider(); }

void SloperActionPartCollider::FindCollider() {
  if (!boxCollider && node()) boxCollider = node()->GetComponent<engine::BoxCollider2D>();
}

void SloperActionPartCollider::Off() {
  // The lookup is repeated here so that Off also works before Start has run; a collider already
  // set is kept.
  FindCollider();
  if (engine::BoxCollider2D* c = boxCollider.Get()) c->SetEnabled(false);
}

void SloperActionPartCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  eventEnter.Invoke(collision);
}
