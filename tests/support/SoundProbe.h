#pragma once
// What the sound player is doing, for tests that check which effect a behaviour plays:
// start the player in a test world, and read the clips its channels are playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "sound/SoundManager.h"

namespace test_support {

// Makes the sound player and runs one frame so that it has started.
inline SoundManager* StartSound(engine::World& world) {
  SoundManager* s = world.CreateWith<SoundManager>("SoundManager");
  world.Tick(0.02);
  return s;
}

// Clips of the channels in use, in the order they were taken.
inline std::vector<engine::AudioClip*> PlayingClips(const SoundManager& s) {
  std::vector<engine::AudioClip*> out;
  for (const auto& channel : s.pool_USE)
    if (engine::AudioSource* src = channel ? channel->audioSource.Get() : nullptr) out.push_back(src->clip().get());
  return out;
}

// Channels now playing (or waiting to) one of the slot's clips.
inline int Playing(const SoundManager& s, const SoundManager::SoundNew& slot) {
  int n = 0;
  for (engine::AudioClip* clip : PlayingClips(s))
    for (const auto& c : slot.clips) n += c.get() == clip;
  return n;
}

}  // namespace test_support
