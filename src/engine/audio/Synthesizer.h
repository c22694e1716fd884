#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Tone.h"

namespace engine {

// Renders sound effects and music loops into mono 16-bit PCM at one sample rate. The output is a
// function of the recipe alone (noise comes from the recipe's seed), and it never clips: a mix
// louder than full scale is scaled down to fit.
class Synthesizer {
public:
    explicit Synthesizer(int sampleRate) : _sampleRate(sampleRate) {}

    int SampleRate() const { return _sampleRate; }
    // As long as the recipe's latest tone.
    std::vector<std::int16_t> Render(const SoundRecipe& recipe) const;
    // One pass of the loop, exactly its length.
    std::vector<std::int16_t> Render(const MusicLoop& loop) const;
    std::size_t SamplesIn(float seconds) const;

    // The samples played `ratio` times faster (higher and shorter above 1), by linear interpolation.
    static std::vector<std::int16_t> Repitch(std::span<const std::int16_t> samples, float ratio);
    // The frequency of a MIDI key (69: A 440 Hz).
    static float KeyHz(int key);

private:
    // Adds the tone into `mix` from `offset`; past the end it wraps to the start when `wrap`, and
    // is cut otherwise.
    void AddTone(const Tone& tone, std::uint32_t seed, std::span<float> mix, bool wrap) const;
    static std::vector<std::int16_t> ToPcm(std::span<const float> mix);

    int _sampleRate;
};

}  // namespace engine
