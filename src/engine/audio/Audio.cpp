/*
 * Ties a world to the process-wide mixer: construction opens the output and registers the clip
 * loader, while holding and shutdown act on all mixer channels at once, which is what channel -1
 * means.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/io/Resources.h"

namespace engine {

Audio::Audio(World&) {
  AudioDevice::Open();
  RegisterAudioClipLoader(Resources::Get());
}

bool Audio::isOpen() const { return AudioDevice::IsOpen(); }

void Audio::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (!AudioDevice::IsOpen()) return;
  if (held) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void Audio::OnShutdown(World&) {
  if (AudioDevice::IsOpen()) Mix_HaltChannel(-1);
}

}  // namespace engine
