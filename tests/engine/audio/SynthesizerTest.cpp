/*
 * Checks the synthesizer at 8000 samples a second, rendering short recipes and loops to 16-bit
 * samples and measuring them. Layer builds the tones, while Peak and Crossings reduce a stretch of
 * samples to its loudness and its number of cycles, so the tests compare properties of a sound and
 * not stored waveforms. The remaining checks cover sample counts, repeatability, resampling of a
 * finished sound and the key to frequency formula. Each test builds its own input, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/Synthesizer.h"

namespace engine {
namespace {

constexpr int RATE = 8000;

// The volume goes into the voice, the rest into the tone. Voice fields not named here, such as
// Shape and Sweep, keep their defaults until a test sets them.
Tone Layer(Waveform wave, float hz, float start, float duration, float volume = 1.0f) {
    Voice voice{.Wave = wave, .Volume = volume};
    return {.Voice = voice, .Hz = hz, .Start = start, .Duration = duration};
}

// Works on int so that -32768 would count as 32768, one more than the limit the tests allow. An
// empty stretch gives 0.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

// Rising zero crossings of a stretch: its frequency times its length.
int Crossings(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    // Starts at from + 1 so that the sample before is still inside the stretch. A sound that
    // begins at zero is not counted there, since a crossing needs a negative sample first.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings;
}

// Every waveform, alone and piled up beyond full scale: the length asked for, silence at both
// ends, loud but never past the 16-bit range.
TEST(SynthesizerTest, ASoundLastsAsAskedStartsAndEndsInSilenceAndNeverClips) {
    const Synthesizer synthesizer(RATE);
    const std::vector<Tone> piled = {
        Layer(Waveform::Square, 220, 0, 0.5f), Layer(Waveform::Saw, 330, 0.1f, 0.4f),
        Layer(Waveform::Sine, 440, 0, 0.3f), Layer(Waveform::Noise, 3000, 0.2f, 0.4f)};
    struct Case {
        std::vector<Tone> Tones;
        size_t Samples;
    };
    // The expected count is the latest end of any tone times the rate: the saw ends at 0.05 + 0.2
    // = 0.25 s, so 2000 samples, and the pile ends with its noise at 0.2 + 0.4 = 0.6 s, so 4800.
    const std::vector<Case> cases = {
        {{Layer(Waveform::Sine, 440, 0, 0.25f)}, 2000},   {{Layer(Waveform::Square, 440, 0, 0.25f)}, 2000},
        {{Layer(Waveform::Saw, 440, 0.05f, 0.2f)}, 2000}, {{Layer(Waveform::Triangle, 440, 0, 0.1f)}, 800},
        {{Layer(Waveform::Noise, 5000, 0, 0.3f)}, 2400},  {piled, 4800}};
    for (const Case& c : cases) {
        const std::vector<std::int16_t> pcm = synthesizer.Render(SoundRecipe{.Tones = c.Tones});
        ASSERT_EQ(pcm.size(), c.Samples);
        EXPECT_EQ(pcm.front(), 0);
        EXPECT_EQ(pcm.back(), 0);
        EXPECT_LE(Peak(pcm), 32767);
        EXPECT_GT(Peak(pcm), 20000);
        EXPECT_GE(*std::min_element(pcm.begin(), pcm.end()), -32767);
    }
}

TEST(SynthesizerTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesTheNoise) {
    const Synthesizer synthesizer(RATE);
    const std::vector<Tone> tones = {Layer(Waveform::Noise, 2000, 0, 0.2f),
                                     Layer(Waveform::Sine, 300, 0, 0.2f)};
    const SoundRecipe recipe{.Tones = tones, .Seed = 7};
    EXPECT_EQ(synthesizer.Render(recipe), synthesizer.Render(recipe));
    EXPECT_NE(synthesizer.Render(recipe), synthesizer.Render(SoundRecipe{.Tones = tones, .Seed = 8}));
}

TEST(SynthesizerTest, TheEnvelopeHoldsTheSustainLevelAndTheSweepBendsThePitch) {
    const Synthesizer synthesizer(RATE);
    Tone held = Layer(Waveform::Square, 100, 0, 1.0f, 0.8f);
    held.Voice.Shape = {.Attack = 0.01f, .Decay = 0.1f, .Sustain = 0.5f, .Release = 0.1f};
    const std::vector<std::int16_t> square = synthesizer.Render(SoundRecipe{.Tones = {&held, 1}});
    // Half a second in, the attack and decay (0.11 s together) are over and the release has not
    // begun. What is left is volume 0.8 times sustain 0.5, or 0.4 of full scale, about 13107. The
    // absolute value accepts either half of the square's cycle.
    EXPECT_NEAR(std::abs(square[RATE / 2]), 0.4f * 32767, 2);

    Tone falling = Layer(Waveform::Sine, 800, 0, 1.0f);
    falling.Voice.Sweep = 0.25f;
    falling.Voice.Shape.Sustain = 1.0f;
    const std::vector<std::int16_t> sine = synthesizer.Render(SoundRecipe{.Tones = {&falling, 1}});
    // 800 Hz falling to 200 Hz, exponentially: about 746 and 214 cycles a second near the ends.
    EXPECT_NEAR(Crossings(sine, 0, RATE / 10) * 10, 746, 20);
    // Crossings in a tenth of a second times ten are cycles a second, so the tolerance of 20
    // allows two crossings more or less.
    EXPECT_NEAR(Crossings(sine, RATE * 9 / 10, RATE) * 10, 214, 20);
}

// A note held past the end of the loop sounds at its start, so the loop repeats without a gap.
TEST(SynthesizerTest, AMusicLoopLastsItsStepsAndWrapsATailToItsStart) {
    const Synthesizer synthesizer(RATE);
    const Voice instruments[] = {{.Wave = Waveform::Triangle, .Volume = 0.6f}};
    const Note inside[] = {{.Instrument = 0, .Key = 69, .Step = 0, .Length = 2}};
    // Starts at 1.5 s and lasts 1 s, so it ends at 2.5 s: the last half second lies past the 2 s
    // loop and must land in its first half second.
    const Note across[] = {{.Instrument = 0, .Key = 69, .Step = 6, .Length = 4}};
    // 120 beats a minute, two steps a beat: 0.25 s a step, 2 s for 8 steps.
    const MusicLoop loop{
        .Tempo = 120, .StepsPerBeat = 2, .Steps = 8, .Instruments = instruments, .Notes = inside};
    EXPECT_FLOAT_EQ(loop.Seconds(), 2.0f);

    const std::vector<std::int16_t> plain = synthesizer.Render(loop);
    ASSERT_EQ(plain.size(), 2u * RATE);
    // The note fills two steps, 0.5 s or 4000 samples, and everything after it must be exactly
    // zero, its release included.
    EXPECT_GT(Peak({plain.begin(), plain.begin() + RATE / 2}), 10000);
    EXPECT_EQ(Peak({plain.begin() + RATE / 2, plain.end()}), 0);

    MusicLoop wrapped = loop;
    wrapped.Notes = across;
    const std::vector<std::int16_t> tail = synthesizer.Render(wrapped);
    ASSERT_EQ(tail.size(), 2u * RATE);
    // Measured inside the wrapped tail, away from its end at 0.5 s. The silence checked next runs
    // from there to 1.5 s, where the note itself begins.
    EXPECT_GT(Peak({tail.begin() + RATE / 10, tail.begin() + RATE / 4}), 10000);
    EXPECT_EQ(Peak({tail.begin() + RATE / 2, tail.begin() + RATE * 3 / 2}), 0);
}

TEST(SynthesizerTest, ARepitchedSoundIsShorterWhenHigherAndKeepsItsShape) {
    const Synthesizer synthesizer(RATE);
    const Tone tone = Layer(Waveform::Sine, 200, 0, 0.5f);
    const std::vector<std::int16_t> pcm = synthesizer.Render(SoundRecipe{.Tones = {&tone, 1}});
    EXPECT_EQ(Synthesizer::Repitch(pcm, 1.0f), pcm);
    const std::vector<std::int16_t> higher = Synthesizer::Repitch(pcm, 2.0f);
    EXPECT_EQ(higher.size(), pcm.size() / 2);
    // Repitching keeps the number of cycles and changes only how many samples they take: 200 Hz
    // for 0.5 s is about 100 crossings in both.
    EXPECT_NEAR(Crossings(higher, 0, higher.size()), Crossings(pcm, 0, pcm.size()), 1);
    // At half speed one new sample falls in each gap between neighbours and none after the last:
    // 4000 samples have 3999 gaps, which gives 7999.
    EXPECT_EQ(Synthesizer::Repitch(pcm, 0.5f).size(), pcm.size() * 2 - 1);
    EXPECT_TRUE(Synthesizer::Repitch({}, 1.1f).empty());
}

TEST(SynthesizerTest, KeysFollowEqualTemperamentFromA440) {
    EXPECT_FLOAT_EQ(Synthesizer::KeyHz(69), 440.0f);
    EXPECT_FLOAT_EQ(Synthesizer::KeyHz(81), 880.0f);
    // Key 60 is nine semitones below 69: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(Synthesizer::KeyHz(60), 261.63f, 0.01f);
}

}  // namespace
}  // namespace engine
