#pragma once
#include "engine/audio/AudioId.h"

namespace engine {

// One play of a sound effect as it was queued: the pitch ratio and volume it got.
struct PlayRecord {
    SoundId Sound;
    float Pitch = 1.0f;
    float Volume = 1.0f;
};

}  // namespace engine
