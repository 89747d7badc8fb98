#pragma once
// The game's way into the tween library: make tweens of values and of nodes, build
// sequences, and stop everything that animates an object. Tweens start on their own at
// the next frame's update; keep the returned handle only to kill or inspect them.
//
//   auto seq = engine::NewSequence();
//   seq->Append(engine::DoScale(node, Vec3(1.2f), 0.1f)->SetEase(Ease::OutCubic))
//       .Append(engine::DoScale(node, Vec3(1.0f), 0.1f)->SetEase(Ease::InCubic))
//       .AppendCallback([] { ... });
//
// Tweens use OutQuad unless told otherwise; a sequence's own easing is Linear. Node
// tweens take the node as their target; the value helpers take an optional target whose
// destruction stops the tween (give the component or node that owns the value).
// A missing node gives a tween that changes nothing but still takes its time, so a
// sequence built around it keeps its timing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/tween/Ease.h"
#include "engine/core/tween/Sequence.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/tween/TweenManager.h"
#include "engine/core/tween/ValueTween.h"

namespace engine {

class Node;
class Object;
class World;

// How a rotation tween turns: Shortest takes the shortest way between the two
// orientations; Euler blends the Euler angles (degrees) one by one, so (0, 0, 720)
// turns twice round.
enum class RotateMode { Shortest, Euler };

// The tween clock of the current world, or of a given one.
TweenManager& Tweens();
TweenManager& Tweens(World& world);

// An empty sequence, in play from the next frame's update.
SequencePtr NewSequence();
SequencePtr NewSequence(World& world);

// Any value through a getter and a setter, for example
//   To<float>([&] { return alpha; }, [&](const float& a) { alpha = a; }, 1.0f, 0.4f, owner);
template <typename T>
TweenPtr To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration,
            Object* target = nullptr) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  if (target) tween->SetTarget(target);
  Tweens().Add(tween);
  return tween;
}

TweenPtr DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 Object* target = nullptr);
TweenPtr DoVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, const Vec2& end, float duration,
                Object* target = nullptr);
TweenPtr DoVec3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end, float duration,
                Object* target = nullptr);
TweenPtr DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                 float duration, Object* target = nullptr);
TweenPtr DoQuat(std::function<Quat()> getter, std::function<void(const Quat&)> setter, const Quat& end, float duration,
                Object* target = nullptr);
// Only the alpha of a colour; red, green and blue stay as the getter reports them.
TweenPtr DoFade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha, float duration,
                Object* target = nullptr);
// The fill amount (0..1) of a filled image or bar.
TweenPtr DoFillAmount(std::function<float()> getter, std::function<void(float)> setter, float amount, float duration,
                      Object* target = nullptr);

// Node position in world space, and one axis of it.
TweenPtr DoMove(Node* node, const Vec3& to, float duration);
TweenPtr DoMoveX(Node* node, float to, float duration);
TweenPtr DoMoveY(Node* node, float to, float duration);
TweenPtr DoMoveZ(Node* node, float to, float duration);
// Node position relative to its parent.
TweenPtr DoLocalMove(Node* node, const Vec3& to, float duration);
TweenPtr DoLocalMoveX(Node* node, float to, float duration);
TweenPtr DoLocalMoveY(Node* node, float to, float duration);
TweenPtr DoLocalMoveZ(Node* node, float to, float duration);
// Local scale: all three axes, uniform, or one axis.
TweenPtr DoScale(Node* node, const Vec3& to, float duration);
TweenPtr DoScale(Node* node, float uniform, float duration);
TweenPtr DoScaleX(Node* node, float to, float duration);
TweenPtr DoScaleY(Node* node, float to, float duration);
TweenPtr DoScaleZ(Node* node, float to, float duration);
// Rotation to Euler angles in degrees, in world space or relative to the parent.
TweenPtr DoRotate(Node* node, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
TweenPtr DoLocalRotate(Node* node, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
TweenPtr DoRotateQuaternion(Node* node, const Quat& to, float duration);
TweenPtr DoLocalRotateQuaternion(Node* node, const Quat& to, float duration);
// Straight segments from where the node is when the tween starts through every point in
// order, at an even speed along the whole path (the easing shapes that speed).
TweenPtr DoPath(Node* node, std::vector<Vec3> points, float duration);
TweenPtr DoLocalPath(Node* node, std::vector<Vec3> points, float duration);

// Kills every tween and sequence animating target, in the world it lives in (the
// current world for objects that are not nodes or components). Returns how many.
int KillTweensOf(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace engine
