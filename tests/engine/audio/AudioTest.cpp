/*
 * Tests the audio service in silent mode, where plays are only recorded, and with SDL's mixer
 * behind it. Most tests build an Audio directly, register a short beep or a music loop, play them
 * and read back the counts, the play log and the music state. Device tests choose the SDL driver
 * through an environment variable, which has to be set before the Audio is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/log/LogCapture.h"
#include "engine/runtime/Engine.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// The recipe and the loop below point at these constants and do not copy them, so they live at
// namespace scope and outlast each test's Audio.
const Tone BEEP{.Voice = {.Wave = Waveform::Square, .Volume = 0.4f}, .Hz = 880, .Duration = 0.05f};
const Voice PAD{.Wave = Waveform::Sine, .Volume = 0.3f};
const Note CHORD[] = {{.Key = 60, .Length = 4}, {.Key = 64, .Length = 4}};

SoundRecipe Beep() {
    return {.Tones = {&BEEP, 1}};
}

MusicLoop Pad() {
    return {.Steps = 4, .Instruments = {&PAD, 1}, .Notes = CHORD};
}

// Filters by context, so log lines from other parts of the engine do not disturb the count.
size_t AudioLines(const LogCapture& log) {
    return static_cast<size_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                             [](const LogEntry& entry) { return entry.Context == "Audio"; }));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has run. An empty optional means the variable was not set, which differs from being set
        // to an empty text.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

// Without the option, an engine's audio opens nothing and is the one the context reaches.
TEST(AudioTest, AnEngineOwnsASilentAudioUnlessAskedToOpenTheDevice) {
    testing_support::TempFolder folder;
    ManualClock clock;
    EngineOptions options = EngineOptions::WithClock(clock);
    options.PrefsPath = folder.Path() / "prefs.json";
    // Nothing may be left over from an earlier engine, or the check inside the block would prove
    // little.
    ASSERT_FALSE(Audio::HasCurrent());
    {
        Engine engine(options);
        ASSERT_TRUE(Audio::HasCurrent());
        EXPECT_EQ(&Audio::Current(), &engine.GetAudio());
        EXPECT_TRUE(engine.GetAudio().IsSilent());
    }
    EXPECT_FALSE(Audio::HasCurrent());
}

TEST(AudioTest, SilentPlaysAreRecordedNewestFirstWithTheirCounts) {
    LogCapture log;
    Audio audio(false);
    const SoundId first = audio.AddSound(Beep());
    const SoundId second = audio.AddSound(Beep());
    audio.Play(first);
    audio.Play(second);
    audio.Play(second);
    // Neither an empty id nor one that was never handed out is played: the total below stays at 3.
    audio.Play(SoundId{});
    audio.Play(SoundId{7});

    EXPECT_NE(first, second);
    EXPECT_EQ(audio.PlayCount(first), 1);
    EXPECT_EQ(audio.PlayCount(second), 2);
    ASSERT_EQ(audio.Plays().Total(), 3u);
    EXPECT_EQ(audio.Plays().Recent(0).Sound, second);
    EXPECT_EQ(audio.Plays().Recent(2).Sound, first);
    EXPECT_FLOAT_EQ(audio.Plays().Recent(0).Pitch, 1.0f);
    EXPECT_FLOAT_EQ(audio.Plays().Recent(0).Volume, 1.0f);

    // Enough plays to push the first three out of the log. Its size stops at the capacity while
    // the total keeps counting.
    for (size_t i = 0; i < PlayLog::CAPACITY; ++i) audio.Play(first);
    EXPECT_EQ(audio.Plays().Size(), PlayLog::CAPACITY);
    EXPECT_EQ(audio.Plays().Total(), 3u + PlayLog::CAPACITY);
    EXPECT_EQ(audio.Plays().Recent(PlayLog::CAPACITY - 1).Sound, first);
}

// The line is said by the first silent engine of a process that tries to sound; the check runs
// in a process of its own, since earlier tests of this one may have said it already.
TEST(AudioTest, SilenceIsSaidOnceAProcessAtInfoLevel) {
    // This style runs the test binary again for the child process, so the child starts with fresh
    // statics. A plain fork would inherit a line already said.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LogCapture log;
            for (int engine = 0; engine < 2; ++engine) {
                // Two engines with three requests each must give one line in all. The result
                // leaves the child as its exit code, since the parent does not see expectations
                // that fail in there.
                Audio audio(false);
                const SoundId beep = audio.AddSound(Beep());
                audio.Play(beep);
                audio.Play(beep);
                audio.PlayMusic(audio.AddTrack(Pad()));
            }
            const bool once = AudioLines(log) == 1 && log.Entries().front().Level == LogLevel::Info &&
                              log.Entries().front().Message.find("silently") != std::string::npos;
            std::exit(once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AudioTest, TheEffectsSwitchDropsPlaysUntilItIsBackOn) {
    Audio audio(false);
    const SoundId beep = audio.AddSound(Beep());
    audio.SetEffectsEnabled(false);
    audio.Play(beep);
    // A dropped play is neither counted nor logged, and it is not kept for later: the count is 1,
    // not 2, after the switch is back on.
    EXPECT_EQ(audio.PlayCount(beep), 0);
    EXPECT_EQ(audio.Plays().Total(), 0u);
    audio.SetEffectsEnabled(true);
    audio.Play(beep);
    EXPECT_EQ(audio.PlayCount(beep), 1);
}

// Music asked for while it is off waits, and starts when it comes back on; asking for the
// track that plays does not restart it.
TEST(AudioTest, TheMusicSwitchHoldsTheTrackAskedForAndRestartsIt) {
    Audio audio(false);
    const TrackId menu = audio.AddTrack(Pad());
    const TrackId match = audio.AddTrack(Pad());
    audio.PlayMusic(menu);
    // Asking again for the playing track leaves the number of starts at 1.
    audio.PlayMusic(menu);
    EXPECT_TRUE(audio.MusicAudible());
    EXPECT_EQ(audio.MusicStarts(), 1);

    audio.SetMusicEnabled(false);
    audio.PlayMusic(match);
    // The new track is remembered while the music is off, but the number of starts does not move
    // until the switch is back on.
    EXPECT_EQ(audio.Music(), match);
    EXPECT_FALSE(audio.MusicAudible());
    EXPECT_EQ(audio.MusicStarts(), 1);

    audio.SetMusicEnabled(true);
    EXPECT_TRUE(audio.MusicAudible());
    EXPECT_EQ(audio.MusicStarts(), 2);

    audio.StopMusic();
    EXPECT_FALSE(audio.Music().IsValid());
    EXPECT_FALSE(audio.MusicAudible());
    // After a stop no track is remembered, so switching off and on again starts nothing.
    audio.SetMusicEnabled(false);
    audio.SetMusicEnabled(true);
    EXPECT_EQ(audio.MusicStarts(), 2);
}

// A varied play never strays past its bounds (nor past the cap), and does use the room it has.
TEST(AudioTest, PitchAndVolumeVariationStayWithinTheirBounds) {
    struct Case {
        PlayVariation Variation;
        // The bound after the cap: the last case asks for 0.5 and gets MAX_PITCH_VARIATION.
        float PitchBound;
        // How many of the evenly spaced pitches fit the bound. One step on each side of 1 fits
        // 0.02, which gives 3; three steps fit 0.06, which gives 7.
        size_t DistinctPitches;
    };
    const Case cases[] = {
        {{.Pitch = 0.0f, .Volume = 0.0f}, 0.0f, 1},
        {{.Pitch = 0.02f, .Volume = 0.2f}, 0.02f, 3},
        {{.Pitch = 0.06f, .Volume = 0.5f}, 0.06f, 7},
        {{.Pitch = 0.5f, .Volume = 1.0f}, Audio::MAX_PITCH_VARIATION, Audio::VARIANT_COUNT}};
    Audio audio(false);
    const SoundId beep = audio.AddSound(Beep());
    for (const Case& c : cases) {
        std::set<float> pitches;
        // The count of distinct pitches must match exactly, so each reachable one needs many
        // chances to be drawn.
        for (int i = 0; i < 400; ++i) {
            audio.Play(beep, c.Variation);
            const PlayRecord& play = audio.Plays().Recent(0);
            // The small margin absorbs float rounding. Volume only ever goes down from 1, while
            // pitch goes both ways.
            EXPECT_GE(play.Pitch, 1.0f - c.PitchBound - 1e-6f);
            EXPECT_LE(play.Pitch, 1.0f + c.PitchBound + 1e-6f);
            EXPECT_GE(play.Volume, 1.0f - c.Variation.Volume);
            EXPECT_LE(play.Volume, 1.0f);
            pitches.insert(play.Pitch);
        }
        EXPECT_EQ(pitches.size(), c.DistinctPitches) << c.Variation.Pitch;
    }
}

TEST(AudioTest, VariantsSpreadEvenlyAroundTheAuthoredPitch) {
    EXPECT_FLOAT_EQ(Audio::VariantPitch(0), 1.0f - Audio::MAX_PITCH_VARIATION);
    // The middle index gives exactly 1 only if VARIANT_COUNT is odd, so an even count would leave
    // no variant at the authored pitch.
    EXPECT_FLOAT_EQ(Audio::VariantPitch((Audio::VARIANT_COUNT - 1) / 2), 1.0f);
    EXPECT_FLOAT_EQ(Audio::VariantPitch(Audio::VARIANT_COUNT - 1), 1.0f + Audio::MAX_PITCH_VARIATION);
}

// SDL's dummy driver: a real mixer with no sound card. Playing, switching and closing with
// sounds in flight must hold up (the sanitizers watch the chunks' memory).
TEST(AudioTest, WithADeviceSoundsAndMusicPlayThroughTheMixer) {
    // Declared before the Audio, so the driver is chosen before the device opens and restored
    // after it closes.
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Audio audio(true);
    ASSERT_FALSE(audio.IsSilent());
    const SoundId beep = audio.AddSound(Beep());
    const TrackId pad = audio.AddTrack(Pad());
    audio.PlayMusic(pad);
    // Four more plays than there are channels. Those that find no free channel are still counted.
    for (int i = 0; i < Audio::EFFECT_CHANNELS + 4; ++i) audio.Play(beep, {.Pitch = 0.1f, .Volume = 0.3f});
    EXPECT_EQ(audio.PlayCount(beep), Audio::EFFECT_CHANNELS + 4);
    audio.SetEffectsEnabled(false);
    audio.Play(beep);
    EXPECT_EQ(audio.PlayCount(beep), Audio::EFFECT_CHANNELS + 4);
    audio.SetMusicEnabled(false);
    audio.SetMusicEnabled(true);
    audio.SetEffectsEnabled(true);
    // Leaves a sound in flight, with the music on, when the Audio is destroyed at the end of the
    // test.
    audio.Play(beep);
    EXPECT_EQ(audio.MusicStarts(), 2);
}

TEST(AudioTest, ADriverThatCannotOpenLeavesItSilentAndStillRecording) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    Audio audio(true);
    EXPECT_TRUE(audio.IsSilent());
    const SoundId beep = audio.AddSound(Beep());
    audio.Play(beep);
    EXPECT_EQ(audio.PlayCount(beep), 1);
    // Running without sound is no fault of the game, so nothing above Info may be logged.
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.Level, LogLevel::Info) << entry.Message;
}

}  // namespace
}  // namespace engine
