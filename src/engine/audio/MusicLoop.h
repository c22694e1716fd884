#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/Note.h"
#include "engine/audio/Voice.h"

namespace engine {

// A loop of music on a grid of steps: `StepsPerBeat` steps to a beat at `Tempo` beats a minute,
// `Steps` steps in all. Notes name their instrument by its index in `Instruments`; a note's tail
// past the end sounds at the start, so the loop repeats without a seam.
struct MusicLoop {
    float Tempo = 100.0f;
    int StepsPerBeat = 2;
    int Steps = 32;
    std::span<const Voice> Instruments;
    std::span<const Note> Notes;
    std::uint32_t Seed = 1;

    float StepSeconds() const { return 60.0f / (Tempo * static_cast<float>(StepsPerBeat)); }
    float Seconds() const { return StepSeconds() * static_cast<float>(Steps); }
};

}  // namespace engine
