/*
 * Turns a trigger contact into an event without arguments, and only when the touching collider
 * resolves to a ball.
 */
#include "table/objects/LazerDetection.h"

#include "engine/io/FieldReader.h"
#include "table/objects/Lazer.h"
#include "table/objects/TableObjectSupport.h"

void LazerDetection::ReadFields(engine::FieldReader& f) {
  if (f.Has("lazer")) lazer = f.ComponentRef<Lazer>("lazer");
}

void LazerDetection::OnTriggerEnter2D(engine::Collider2D* other) {
  if (table_objects::BallOf(other)) eventDetection.Invoke();
}
