#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/Tone.h"

namespace engine {

// A sound effect as layered tones; it lasts until its latest tone ends. The seed makes its noise
// the same on every run.
struct SoundRecipe {
    std::span<const Tone> Tones;
    std::uint32_t Seed = 1;
};

}  // namespace engine
