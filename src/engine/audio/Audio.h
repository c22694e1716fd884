#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioId.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/PlayLog.h"
#include "engine/audio/PlayVariation.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/random/Random.h"

namespace engine {

class Mixer;

// The engine's sound: effects synthesized once and played on demand, one looping music track,
// and a switch for each. It opens the sound device only when asked; unasked, or with no device or
// a mixer that does not open, it is silent and says so once a process, at info level, the first
// time something would have been heard. Silent or not, every play is recorded (Plays(),
// PlayCount()) and the switches behave the same, so tests see what the game asked for.
//
// A sound is kept in VARIANT_COUNT pitches spread over +-MAX_PITCH_VARIATION, rendered when it is
// added: a varied play picks one of them, and playing allocates nothing. Silent, nothing is
// synthesized at all.
class Audio {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int EFFECT_CHANNELS = 16;
    static constexpr int VARIANT_COUNT = 11;
    static constexpr float MAX_PITCH_VARIATION = 0.1f;

    explicit Audio(bool openDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio& Current();
    static bool HasCurrent();

    bool IsSilent() const { return _mixer == nullptr; }

    SoundId AddSound(const SoundRecipe& recipe);
    TrackId AddTrack(const MusicLoop& loop);

    // Nothing while effects are off, or for a sound this Audio does not have.
    void Play(SoundId sound, PlayVariation variation = {});
    // Loops `track` from its start, unless it is already the track; while music is off it is
    // only remembered, and starts when music comes back on.
    void PlayMusic(TrackId track);
    void StopMusic();

    bool EffectsEnabled() const { return _effectsEnabled; }
    // Off also cuts the effects that are sounding.
    void SetEffectsEnabled(bool enabled);
    bool MusicEnabled() const { return _musicEnabled; }
    void SetMusicEnabled(bool enabled);

    // The track asked for, playing or waiting for music to come back on.
    TrackId Music() const { return _music; }
    // Whether that track is heard (or would be, silent).
    bool MusicAudible() const { return _music.IsValid() && _musicEnabled; }
    // How many times a track has been started.
    int MusicStarts() const { return _musicStarts; }

    const PlayLog& Plays() const { return _plays; }
    int PlayCount(SoundId sound) const;

    // The pitch ratio of variant `index`, from 1 - MAX_PITCH_VARIATION up to 1 + it.
    static float VariantPitch(int index);

private:
    struct Sound {
        int FirstChunk = -1;
        int Plays = 0;
    };
    struct Track {
        int Chunk = -1;
    };

    bool Has(SoundId sound) const;
    bool Has(TrackId track) const;
    int DrawVariant(float pitchVariation);
    void StartMusic();
    void SaySilentOnce() const;

    std::unique_ptr<Mixer> _mixer;
    std::string _silentReason;
    Synthesizer _synthesizer{SAMPLE_RATE};
    std::vector<Sound> _sounds;
    std::vector<Track> _tracks;
    PlayLog _plays;
    Random _random;
    TrackId _music;
    int _musicStarts = 0;
    bool _effectsEnabled = true;
    bool _musicEnabled = true;
};

}  // namespace engine
