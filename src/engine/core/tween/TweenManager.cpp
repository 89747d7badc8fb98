/*
 * Carries playing tweens through two lists: Add puts a tween in pending_, OnUpdate promotes it to
 * active_ and advances it, and Sweep releases it once it is killed. A tween with a parent_ belongs
 * to a sequence, so the walks here skip it and Sweep drops it without calling Release. The kill
 * methods leave both lists alone; dead entries stay until the next Sweep.
 */
#include "engine/core/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
  for (auto& t : active_)
    if (t && !t->parent_) t->Release();
  for (auto& t : pending_)
    if (t && !t->parent_) t->Release();
}

void TweenManager::Add(const TweenPtr& tween) {
  if (!tween || tween->registered_) return;
  tween->registered_ = true;
  // The birth frame and the in-frame flag work as a pair in OnUpdate: a tween made inside frame 7
  // waits while the count is still 7, but one made between frames is promoted at the next update
  // whatever the count says.
  tween->bornFrame_ = world_.time().frameCount;
  tween->bornInFrame_ = world_.isInFrame();
  pending_.push_back(tween);
}

std::vector<TweenPtr> TweenManager::Matching(const Object* target) const {
  // Holds copies of the shared pointers, so a callback run by Kill may add tweens to pending_
  // without upsetting the loop in KillTweensOf.
  std::vector<TweenPtr> out;
  if (!target) return out;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->parent_ && !t->killed_ && t->Involves(target)) out.push_back(t);
  return out;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
  int killed = 0;
  // killed_ is tested again because killing one match can kill a later one through a callback, and
  // that one must not be counted here.
  for (const auto& t : Matching(target))
    if (!t->killed_) {
      t->Kill(complete);
      ++killed;
    }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  std::vector<TweenPtr> all;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->parent_ && !t->killed_) all.push_back(t);
  for (const auto& t : all) t->Kill(complete);
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->parent_ && t->IsActive() && t->Involves(target)) return true;
  return false;
}

std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->parent_ && !t->killed_) ++n;
  return n;
}

void TweenManager::OnUpdate(World& world) {
  const Time& time = world.time();
  // Tweens made before this frame move now; those made earlier in this frame wait.
  if (!pending_.empty()) {
    std::vector<TweenPtr> waiting;
    for (auto& t : pending_) {
      if (t->parent_) continue;  // now owned by its sequence
      if (t->bornInFrame_ && t->bornFrame_ == time.frameCount) waiting.push_back(std::move(t));
      else active_.push_back(std::move(t));
    }
    pending_.swap(waiting);
  }
  // New tweens go to pending_, so active_ does not change while it is walked.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The raw pointer holds through callbacks because entries leave active_ in Sweep, after this
    // loop.
    Tween* t = active_[i].get();
    if (t->parent_ || t->killed_) continue;
    if (t->paused_) {
      t->CheckHalted();
      continue;
    }
    t->elapsed_ += t->unscaled_ ? time.unscaledDelta : time.delta;
    t->Advance(t->elapsed_);
    // A tween that ran to its end is marked here so that the Sweep below releases it in the same
    // update.
    if (t->complete_ && !t->killed_) t->MarkKilled(true);
  }
  Sweep();
}

void TweenManager::Sweep() {
  auto gone = [](TweenPtr& t) {
    if (t->parent_) return true;
    if (!t->killed_) return false;
    t->Release();
    return true;
  };
  active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
}

void TweenManager::OnShutdown(World&) {
  // The world is going: stop everything without calling into objects being torn down.
  for (const auto* list : {&active_, &pending_})
    for (const auto& t : *list)
      if (!t->parent_) t->StopSilently();
  Sweep();
}

}  // namespace engine
