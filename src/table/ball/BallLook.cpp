/*
 * Overwrites the rotation inherited from the parent with identity each frame.
 */
#include "table/ball/BallLook.h"

#include "engine/core/Node.h"

void BallLook::LateUpdate() { node()->SetRotation(engine::QuatIdentity()); }
