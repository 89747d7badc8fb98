/*
 * Connects a world to the process-wide mixer: shutting the world down halts every channel but
 * leaves the device itself open.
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

void Audio::OnShutdown(World&) {
  if (AudioDevice::IsOpen()) Mix_HaltChannel(-1);
}

}  // namespace engine
