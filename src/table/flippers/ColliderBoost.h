#pragma once
// Marks a trigger zone of the table in which the slow-motion boost can start: the ball
// reports entering and leaving it.
#include "engine/core/Component.h"

class ColliderBoost : public engine::Component {};
