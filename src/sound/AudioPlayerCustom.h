#pragma once
// One pooled effect channel of the sound player: an audio source on the player's node
// and the timed sequence that starts its clip and later hands the channel back.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct AudioPlayerCustom {
  engine::Ref<engine::AudioSource> audioSource;
  engine::RoutineHandle sequence;
};
