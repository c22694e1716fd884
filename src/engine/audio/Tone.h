#pragma once
#include "engine/audio/Voice.h"

namespace engine {

// One voice sounding at a pitch for a while, `Start` seconds into the sound.
struct Tone {
    engine::Voice Voice{};
    float Hz = 440.0f;
    float Start = 0.0f;
    float Duration = 0.1f;
};

}  // namespace engine
