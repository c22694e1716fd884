#pragma once
#include <cstddef>
#include <string_view>

#include "engine/audio/AudioId.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/PlayVariation.h"
#include "engine/audio/SoundRecipe.h"

namespace game {

// The game's sound bank and the one way the game makes a sound: every cue is synthesized in code
// (no sound files) into the current engine's audio, and each game event has its call here. The
// store's switches (data::DataManager::EnableSFX, EnableMusic) decide what is heard: Load() applies
// their stored values and every change follows.
//
// The bank belongs to the engine it was loaded into (engine::PerEngine). The game calls Load() at
// start-up, so the sounds are rendered before the first frame; elsewhere (the simulator, tests)
// the first cue adds the bank without reading the store, which keeps the store and the shared
// random generator untouched there, and costs next to nothing on a silent engine, which renders
// nothing. With no engine running a call does nothing.
class GameSounds {
public:
    enum class Cue {
        ShotBolt,
        ShotWave,
        ShotSeeker,
        ShotSingularity,
        ShotShuriken,
        ShotNova,
        ShotNeedle,
        ShotPellet,
        ShotFlak,
        Hit,
        PlayerHit,
        Explosion,
        CountdownBeep,
        Fight,
        Finish,
        ButtonTap,
        CoinsLanded,
        Purchase,
        AdClosed,
    };
    static constexpr std::size_t CUE_COUNT = static_cast<std::size_t>(Cue::AdClosed) + 1;
    enum class Track { Menu, Match };
    static constexpr std::size_t TRACK_COUNT = 2;

    static void Load();

    // A salvo of the weapon whose projectile template is named `projectileName` ("Bolt", "Wave"...,
    // the "root" name of the files in Projectiles/); an unknown kind sounds like a bolt.
    static void Shot(std::string_view projectileName);
    // A shot reaching the opponent's ship.
    static void Hit();
    // A shot reaching the player's own ship: heavier, so it is told apart.
    static void PlayerHit();
    static void Explosion();
    // "3", "2", "1".
    static void CountdownBeep();
    static void Fight();
    static void Finish();
    static void ButtonTap();
    static void CoinsLanded();
    static void Purchase();
    static void AdClosed();

    static void MenuMusic();
    static void MatchMusic();
    static void StopMusic();

    // What the calls above play: for tests and tools.
    static Cue ShotCue(std::string_view projectileName);
    static engine::SoundId IdOf(Cue cue);
    static engine::TrackId IdOf(Track track);
    static engine::PlayVariation VariationOf(Cue cue);
    static engine::SoundRecipe Recipe(Cue cue);
    static engine::MusicLoop Loop(Track track);

private:
    struct Bank;
    static Bank& CurrentBank();
    static void Play(Cue cue);
    static void ApplySwitches();
};

}  // namespace game
