#pragma once
#include "engine/audio/Envelope.h"
#include "engine/audio/Waveform.h"

namespace engine {

// How a tone sounds, whatever its pitch and length: an instrument of a music loop, or the
// character of one layer of a sound effect.
struct Voice {
    Waveform Wave = Waveform::Sine;
    Envelope Shape{};
    float Volume = 0.5f;  // 0..1
    // Square only: the part of a period spent high (0.5 is the hollow square, 0.125 is thin).
    float Duty = 0.5f;
    // The pitch at the tone's end over the pitch at its start, swept exponentially (1: steady).
    float Sweep = 1.0f;
};

}  // namespace engine
