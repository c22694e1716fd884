/*
 * Checks that game events reach the audio engine as the right cues, that the stored sound and
 * music switches silence and restore them, and that the synthesized sounds stay within set limits.
 * The fixture tests call GameSounds and then read the play log and counters of the current Audio.
 * The bank tests need no engine: they render each recipe and loop to 16-bit samples and measure
 * length and peak.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "data/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Synthesizer.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/GameSounds.h"
#include "game/ProjectileTemplate.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using Cue = GameSounds::Cue;

// Largest distance from zero, or 0 for an empty buffer. Working in int lets a sample of -32768
// count as 32768, which 16 bits cannot hold.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class GameSoundsTest : public testing_support::EngineFixture {
protected:
    engine::Audio& audio = engine::Audio::Current();

    // Looks at the latest play only, so call it straight after the event under test. The Total
    // check comes first so that Recent(0) is not asked of an empty log.
    bool Queued(Cue cue) const {
        return audio.Plays().Total() > 0 && audio.Plays().Recent(0).Sound == GameSounds::IdOf(cue);
    }
};

TEST_F(GameSoundsTest, EveryGameEventQueuesASoundOfItsOwn) {
    // Events are plain function pointers. Shot takes a name, so its row wraps the call in a lambda
    // without captures, which converts to the same pointer type.
    struct Case {
        void (*Event)();
        Cue Sound;
    };
    const Case cases[] = {
        {&GameSounds::Hit, Cue::Hit},
        {&GameSounds::PlayerHit, Cue::PlayerHit},
        {&GameSounds::Explosion, Cue::Explosion},
        {&GameSounds::CountdownBeep, Cue::CountdownBeep},
        {&GameSounds::Fight, Cue::Fight},
        {&GameSounds::Finish, Cue::Finish},
        {&GameSounds::ButtonTap, Cue::ButtonTap},
        {&GameSounds::CoinsLanded, Cue::CoinsLanded},
        {&GameSounds::Purchase, Cue::Purchase},
        {&GameSounds::AdClosed, Cue::AdClosed},
        {[] { GameSounds::Shot("Flak"); }, Cue::ShotFlak},
    };
    for (const Case& c : cases) {
        // Counting from the value before the event shows that exactly one play was added, not
        // merely that the cue was the last one.
        const int before = audio.PlayCount(GameSounds::IdOf(c.Sound));
        c.Event();
        EXPECT_TRUE(Queued(c.Sound)) << static_cast<int>(c.Sound);
        EXPECT_EQ(audio.PlayCount(GameSounds::IdOf(c.Sound)), before + 1);
    }
    // The set drops repeats, so its size equals CUE_COUNT only if no two cues share an id.
    std::set<int> ids;
    for (std::size_t cue = 0; cue < GameSounds::CUE_COUNT; ++cue)
        ids.insert(GameSounds::IdOf(Cue(cue)).Index);
    EXPECT_EQ(ids.size(), GameSounds::CUE_COUNT);
}

// A projectile added to the content without a shot of its own would sound like a bolt unnoticed.
TEST_F(GameSoundsTest, EveryProjectileKindHasAShotOfItsOwn) {
    const auto projectiles =
        engine::Resources::Current().LoadAll<engine::Template<ProjectileTemplate>>("Projectiles");
    // With no projectiles loaded, the loop below would pass without checking anything.
    ASSERT_FALSE(projectiles.empty());
    std::set<Cue> shots;
    for (const auto* projectile : projectiles) {
        const Cue shot = GameSounds::ShotCue(projectile->Root().Name);
        // The insert fails when an earlier projectile already took the cue. That also catches a
        // kind which falls back to ShotBolt beside the one that owns it.
        EXPECT_TRUE(shots.insert(shot).second) << projectile->Root().Name;
        GameSounds::Shot(projectile->Root().Name);
        EXPECT_TRUE(Queued(shot)) << projectile->Root().Name;
    }
    EXPECT_EQ(GameSounds::ShotCue("NoSuchShot"), Cue::ShotBolt);
}

TEST_F(GameSoundsTest, TheStoreSwitchesSilenceEffectsAndMusicAndBringThemBack) {
    GameSounds::Load();
    GameSounds::MenuMusic();
    ASSERT_TRUE(audio.MusicAudible());

    // Switched after Load, so the change has to reach audio that is already running.
    data::DataManager::EnableSFX().SetValue(false);
    data::DataManager::EnableMusic().SetValue(false);
    GameSounds::Hit();
    // Requested while music is off: nothing is heard, but the track must be remembered, since
    // Match is expected once the switch is back on.
    GameSounds::MatchMusic();
    EXPECT_EQ(audio.PlayCount(GameSounds::IdOf(Cue::Hit)), 0);
    EXPECT_FALSE(audio.MusicAudible());

    data::DataManager::EnableSFX().SetValue(true);
    data::DataManager::EnableMusic().SetValue(true);
    GameSounds::Hit();
    EXPECT_TRUE(Queued(Cue::Hit));
    EXPECT_TRUE(audio.MusicAudible());
    EXPECT_EQ(audio.Music(), GameSounds::IdOf(GameSounds::Track::Match));
    GameSounds::StopMusic();
    EXPECT_FALSE(audio.MusicAudible());
}

// A player who turned sound off last time starts silent.
TEST_F(GameSoundsTest, LoadingAppliesTheStoredSwitches) {
    // Written before Load, which has to read it. The music key is left alone, and music stays
    // enabled.
    engine::Prefs::Current().SetInt(data::DataManager::ENABLE_SFX_KEY, 0);
    GameSounds::Load();
    EXPECT_FALSE(audio.EffectsEnabled());
    EXPECT_TRUE(audio.MusicEnabled());
    GameSounds::ButtonTap();
    EXPECT_EQ(audio.Plays().Total(), 0u);
}

// Authored within full scale (the synthesizer did not have to scale the mix down), loud enough to
// hear, short, varied a little, and ending in silence so nothing clicks.
TEST(GameSoundsBankTest, EverySoundIsShortAudibleUnclippedAndEndsInSilence) {
    const engine::Synthesizer synthesizer(engine::Audio::SAMPLE_RATE);
    for (std::size_t cue = 0; cue < GameSounds::CUE_COUNT; ++cue) {
        const std::vector<std::int16_t> pcm = synthesizer.Render(GameSounds::Recipe(Cue(cue)));
        // An assertion that stops the test, because back() below needs a non-empty buffer.
        ASSERT_GE(pcm.size(), synthesizer.SamplesIn(0.03f)) << cue;
        EXPECT_LE(pcm.size(), synthesizer.SamplesIn(1.0f)) << cue;
        EXPECT_GT(Peak(pcm), 6000) << cue;
        // A peak of 32767 or more means a sample touched full scale, so even one such sample
        // fails.
        EXPECT_LT(Peak(pcm), 32767) << cue;
        EXPECT_EQ(pcm.back(), 0) << cue;
        const engine::PlayVariation variation = GameSounds::VariationOf(Cue(cue));
        EXPECT_GT(variation.Pitch, 0.0f) << cue;
        EXPECT_LE(variation.Pitch, engine::Audio::MAX_PITCH_VARIATION) << cue;
    }
}

TEST(GameSoundsBankTest, BothLoopsLastAFewSecondsWithinFullScaleAndUseOnlyTheirInstruments) {
    const engine::Synthesizer synthesizer(engine::Audio::SAMPLE_RATE);
    for (const GameSounds::Track track : {GameSounds::Track::Menu, GameSounds::Track::Match}) {
        const engine::MusicLoop loop = GameSounds::Loop(track);
        EXPECT_GE(loop.Seconds(), 4.0f);
        EXPECT_LE(loop.Seconds(), 12.0f);
        for (const engine::Note& note : loop.Notes) {
            EXPECT_GE(note.Instrument, 0);
            // Notes refer to instruments by index, so each index must lie inside the loop's own
            // list.
            EXPECT_LT(static_cast<std::size_t>(note.Instrument), loop.Instruments.size());
            EXPECT_LT(note.Step, static_cast<float>(loop.Steps));
        }
        const std::vector<std::int16_t> pcm = synthesizer.Render(loop);
        // The buffer must match the loop's length exactly; otherwise the beat would shift at each
        // repeat.
        EXPECT_EQ(pcm.size(), synthesizer.SamplesIn(loop.Seconds()));
        EXPECT_GT(Peak(pcm), 6000);
        EXPECT_LT(Peak(pcm), 32767);
    }
}

}  // namespace
}  // namespace game
