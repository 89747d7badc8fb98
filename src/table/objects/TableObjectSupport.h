#pragma once
// Small shared pieces of the table's obstacles: recognising the ball in a contact, the
// one-step kick every kicker gives it, score points, sound slots, drawing orders and the
// fades of sprites.
#include <string_view>

#include "core/DataGameDefines.h"
#include "engine/core/Math.h"
#include "engine/core/tween/Tween.h"
#include "sound/SoundManager.h"

namespace engine {
class Collider2D;
class FieldReader;
class Node;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine
class BallController;

namespace table_objects {

// The ball on this node, on the node of its body, or on a parent; null when it is not a ball.
BallController* BallOf(const engine::Node* node);
// The ball whose solid collider this is. The ball's own trigger sensors (larger than the
// ball) are not the ball: a zone or a beam touched only by a sensor has not been reached.
BallController* BallOf(const engine::Collider2D* collider);
BallController* BallOf(const engine::Collision2D& collision);

// Pushes the other party of a contact away from the kicker: a one-step force
// -(normal of the first contact point) * force on its body. Nothing without a body.
void KickBall(const engine::Collision2D& collision, float force);

// A table button kind authored as "types/TypesButtonsLevel#BUTTON_LEVEL_LAZER" or just
// "BUTTON_LEVEL_LAZER"; null when absent or unknown (an unknown name logs one line).
TypeButtonLevel* ReadButtonLevel(const engine::FieldReader& f, std::string_view field);

// Adds one of the configuration's score points to the round score.
void AddScore(int GamesPoints::*point);
// A drawing order of the configuration (0 without one).
int Order(int OrdersLayers::*order);
// Sets a renderer's drawing order when the renderer exists.
void SetOrder(engine::SpriteRenderer* sprite, int OrdersLayers::*order);
// The left boost has been used for this ball (its state text is "use").
bool IsLeftBoostInUse();

// Tween of a sprite's alpha (target: the sprite, so its death stops it). A missing
// sprite gives a tween that only takes its time.
engine::TweenPtr FadeSprite(engine::SpriteRenderer* sprite, float alpha, float duration, engine::Ease ease);
// Sets a sprite's alpha at once.
void SetAlpha(engine::SpriteRenderer* sprite, float alpha);

}  // namespace table_objects
