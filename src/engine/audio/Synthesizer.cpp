/*
 * Sums tones into a float buffer and converts it to PCM once at the end. Both `Render` overloads
 * size the buffer and pass each tone they place to `AddTone`, which multiplies oscillator,
 * envelope and volume sample by sample. `ToPcm` picks one gain from the peak of the whole mix, so
 * it must run after the last tone is in. `Repitch` works on finished PCM.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float FULL_SCALE = 32767.0f;

// xorshift32: a fixed sequence per seed, the same on every machine.
class NoiseSource {
public:
    // A state of 0 would stay 0 through the shifts and XORs, so seed 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// The envelope's level at sample `i` of `count`, the fade landing on 0 at the last sample.
class EnvelopeCurve {
public:
    // Attack and release are capped at `count`: `Fade` subtracts the release from it, and the
    // unsigned result would wrap around if the release were longer.
    EnvelopeCurve(const Envelope& shape, std::size_t count, float sampleRate)
        : _count(count),
          _attack(std::min(count, static_cast<std::size_t>(shape.Attack * sampleRate))),
          _decay(static_cast<std::size_t>(shape.Decay * sampleRate)),
          _sustain(std::clamp(shape.Sustain, 0.0f, 1.0f)),
          _release(std::min(count, static_cast<std::size_t>(shape.Release * sampleRate))) {}

    float At(std::size_t i) const { return Gate(i) * Fade(i); }

private:
    // Rises over the attack, falls to the sustain level over the decay, then holds. Four attack
    // samples give 0, 0.25, 0.5, 0.75. A stage of 0 samples never reaches its division.
    float Gate(std::size_t i) const {
        if (i < _attack) return static_cast<float>(i) / static_cast<float>(_attack);
        const std::size_t intoDecay = i - _attack;
        if (intoDecay >= _decay) return _sustain;
        return 1.0f - (1.0f - _sustain) * static_cast<float>(intoDecay) / static_cast<float>(_decay);
    }

    float Fade(std::size_t i) const {
        const std::size_t releaseStart = _count - _release;
        if (i < releaseStart || _count == 0) return 1.0f;
        // With 10 samples and a release of 4, the fade starts at 6 and gives 1, 2/3, 1/3, 0. The
        // minimum of 1 keeps a one-sample release from dividing by zero.
        const std::size_t span = std::max<std::size_t>(1, _count - 1 - releaseStart);
        return static_cast<float>(_count - 1 - i) / static_cast<float>(span);
    }

    std::size_t _count;
    std::size_t _attack;
    std::size_t _decay;
    float _sustain;
    std::size_t _release;
};

// One oscillator running through its periods; `Advance` moves it on by `cycles` of a period.
class Oscillator {
public:
    Oscillator(const Voice& voice, std::uint32_t seed) : _voice(voice), _noise(seed) {}

    float Sample() const {
        switch (_voice.Wave) {
            case Waveform::Sine:
                return std::sin(2.0f * std::numbers::pi_v<float> * _phase);
            case Waveform::Square:
                return _phase < _voice.Duty ? 1.0f : -1.0f;
            case Waveform::Saw:
                return 2.0f * _phase - 1.0f;
            case Waveform::Triangle:
                return 1.0f - 4.0f * std::abs(_phase - 0.5f);
            case Waveform::Noise:
                return _held;
        }
        return 0.0f;
    }

    void Advance(float cycles) {
        _phase += cycles;
        if (_phase < 1.0f) return;
        // Drops whole periods, so phase 0.9 plus 1.3 cycles leaves 0.2. The noise draws once here,
        // however many periods the step spanned.
        _phase -= std::floor(_phase);
        _held = _noise.Next();
    }

private:
    // A reference, so the voice must outlive the oscillator, as the tone in `AddTone` does.
    const Voice& _voice;
    NoiseSource _noise;
    float _phase = 0.0f;
    float _held = 0.0f;
};

}  // namespace

std::size_t Synthesizer::SamplesIn(float seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(_sampleRate)));
}

std::vector<std::int16_t> Synthesizer::Render(const SoundRecipe& recipe) const {
    float seconds = 0.0f;
    for (const Tone& tone : recipe.Tones) seconds = std::max(seconds, tone.Start + tone.Duration);
    std::vector<float> mix(SamplesIn(seconds), 0.0f);
    std::uint32_t seed = recipe.Seed;
    // A separate seed for each tone keeps two noise layers from drawing the same sequence.
    for (const Tone& tone : recipe.Tones) AddTone(tone, seed++, mix, false);
    return ToPcm(mix);
}

std::vector<std::int16_t> Synthesizer::Render(const MusicLoop& loop) const {
    std::vector<float> mix(SamplesIn(loop.Seconds()), 0.0f);
    const float step = loop.StepSeconds();
    std::uint32_t seed = loop.Seed;
    for (const Note& note : loop.Notes) {
        // A note whose instrument does not exist is left out and uses up no seed.
        if (note.Instrument < 0 || static_cast<std::size_t>(note.Instrument) >= loop.Instruments.size())
            continue;
        const Tone tone{.Voice = loop.Instruments[static_cast<std::size_t>(note.Instrument)],
                        .Hz = KeyHz(note.Key),
                        .Start = note.Step * step,
                        .Duration = note.Length * step};
        AddTone(tone, seed++, mix, true);
    }
    return ToPcm(mix);
}

void Synthesizer::AddTone(const Tone& tone, std::uint32_t seed, std::span<float> mix, bool wrap) const {
    if (mix.empty()) return;
    const std::size_t count = SamplesIn(tone.Duration);
    const std::size_t offset = SamplesIn(tone.Start);
    const auto rate = static_cast<float>(_sampleRate);
    const EnvelopeCurve envelope(tone.Voice.Shape, count, rate);
    Oscillator oscillator(tone.Voice, seed);
    // An exponential sweep: the same factor every sample.
    const float sweepStep =
        count > 1 ? std::pow(tone.Voice.Sweep, 1.0f / static_cast<float>(count - 1)) : 1.0f;
    // With 3 samples and a `Sweep` of 0.25, `sweepStep` is 0.5 and the samples run at 1, 0.5 and
    // 0.25 times `Hz`.
    float hz = tone.Hz;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = offset + i;
        if (at >= mix.size()) {
            // Start and duration are rounded separately, so even a sound's latest tone can overrun
            // the buffer: 0.5 and 0.5 samples round to 1 each, but their sum is also 1.
            if (!wrap) return;
            // The modulo also covers a tone longer than the loop, which then overlays itself.
            at %= mix.size();
        }
        mix[at] += oscillator.Sample() * envelope.At(i) * tone.Voice.Volume;
        oscillator.Advance(hz / rate);
        hz *= sweepStep;
    }
}

std::vector<std::int16_t> Synthesizer::ToPcm(std::span<const float> mix) {
    float peak = 0.0f;
    for (float value : mix) peak = std::max(peak, std::abs(value));
    // Quiet mixes are not raised: a peak of 0.5 keeps the full-scale gain, while a peak of 2
    // halves it.
    const float gain = peak > 1.0f ? FULL_SCALE / peak : FULL_SCALE;
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [gain](float value) {
        return static_cast<std::int16_t>(std::clamp(std::lround(value * gain), -32767L, 32767L));
    });
    return pcm;
}

std::vector<std::int16_t> Synthesizer::Repitch(std::span<const std::int16_t> samples, float ratio) {
    if (samples.empty() || ratio <= 0.0f) return {};
    // Counts the positions, `ratio` apart, that fit up to the last sample: 5 samples at ratio 2
    // are read at 0, 2 and 4.
    const auto count = static_cast<std::size_t>(static_cast<float>(samples.size() - 1) / ratio) + 1;
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float at = static_cast<float>(i) * ratio;
        // If rounding puts `at` past the end, both reads give the last sample and their weights
        // still sum to 1.
        const auto index = std::min(static_cast<std::size_t>(at), samples.size() - 1);
        const std::size_t next = std::min(index + 1, samples.size() - 1);
        const float fraction = at - static_cast<float>(index);
        const float value = static_cast<float>(samples[index]) * (1.0f - fraction) +
                            static_cast<float>(samples[next]) * fraction;
        out[i] = static_cast<std::int16_t>(std::lround(value));
    }
    return out;
}

float Synthesizer::KeyHz(int key) {
    // Twelve keys double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
    return 440.0f * std::exp2(static_cast<float>(key - 69) / 12.0f);
}

}  // namespace engine
