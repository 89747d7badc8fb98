#pragma once
// The world's tween clock: holds every running tween and sequence and advances them once
// per frame, after the components' Update (scaled time, or real time for tweens set to
// it). Reach it with world.Service<TweenManager>(); the helpers in Tweens.h use it.
// Tweens made or killed inside any tween callback are safe: new ones wait for the next
// frame, killed ones stop at once and are let go after the frame's update.
#include <cstddef>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/core/tween/Tween.h"

namespace engine {

class Object;
class World;

class TweenManager : public WorldService {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  // Takes a new tween or sequence into play. Adding one twice does nothing.
  void Add(const TweenPtr& tween);

  // Kills every tween and sequence that animates target (a sequence when any of its
  // parts does). Returns how many were killed.
  int KillTweensOf(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Tweens and sequences in play (not counting those inside sequences).
  std::size_t activeCount() const;

  void OnUpdate(World& world) override;
  void OnShutdown(World& world) override;

 private:
  std::vector<TweenPtr> Matching(const Object* target) const;
  void Sweep();

  World& world_;
  std::vector<TweenPtr> active_;
  std::vector<TweenPtr> pending_;  // made this frame; they start counting now, move next frame
};

}  // namespace engine
