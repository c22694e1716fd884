/*
 * Defines the game's sound effects and two music loops as compile-time tables and hands them to
 * the engine's audio. Layers become tones, the cue table pairs those tones with a play variation,
 * and Recipe and Loop wrap the tables for the audio. The first use under an engine builds a bank
 * that registers every cue and track and keeps the returned ids; later calls look ids up by enum
 * value. Play and the music calls therefore check for a current engine first, since a lookup may
 * have to build the bank. Table order must match the enums throughout.
 */
#include "game/GameSounds.h"

#include <array>
#include <utility>

#include "ads/KyAdDisplayer.h"
#include "data/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/context/PerEngine.h"

namespace game {

namespace {

using engine::Envelope;
using engine::Note;
using engine::Tone;
using engine::Voice;
using engine::Waveform;

// A struck sound: up at once, then down to nothing over `decay` seconds.
constexpr Envelope Pluck(float decay) {
    // With Sustain at 0 the sound has died once attack and decay are over, so a layer's Duration
    // should cover both: the bolt's 0.002 + 0.08 s fits its 0.09 s.
    return {.Attack = 0.002f, .Decay = decay, .Sustain = 0.0f, .Release = 0.01f};
}

// A flat form of Tone that keeps the tables to one row per layer. The fields are filled by
// position, so a row that sets Duty must spell out Sweep too, even when it is just the default
// 1.0. Times are in seconds, and Start counts from the beginning of the cue.
struct Layer {
    Waveform Wave;
    float Hz;
    float Start;
    float Duration;
    float Volume;
    Envelope Shape;
    float Sweep = 1.0f;
    float Duty = 0.5f;
};

constexpr Tone Make(const Layer& layer) {
    return {.Voice = {.Wave = layer.Wave,
                      .Shape = layer.Shape,
                      .Volume = layer.Volume,
                      .Duty = layer.Duty,
                      .Sweep = layer.Sweep},
            .Hz = layer.Hz,
            .Start = layer.Start,
            .Duration = layer.Duration};
}

// The array length comes from the number of arguments, so cues can have different layer counts
// without stating them. Each result is therefore its own type, which is why the cue table refers
// to them through spans.
template <class... Layers>
constexpr std::array<Tone, sizeof...(Layers)> Tones(const Layers&... layers) {
    return {Make(layers)...};
}

// Shots: short, one character per kind of projectile.
constexpr auto SHOT_BOLT = Tones(Layer{Waveform::Square, 880, 0, 0.09f, 0.3f, Pluck(0.08f), 0.5f, 0.25f},
                                 Layer{Waveform::Sine, 1760, 0, 0.05f, 0.15f, Pluck(0.04f), 0.5f});
// The braced shapes are attack, decay, sustain and release, in that order. Both layers share one
// sweep and one duration, so they stay an octave apart (330 and 660 Hz) while they glide.
constexpr auto SHOT_WAVE =
    Tones(Layer{Waveform::Triangle, 330, 0, 0.18f, 0.45f, {0.01f, 0.15f, 0.2f, 0.05f}, 1.8f},
          Layer{Waveform::Sine, 660, 0, 0.18f, 0.2f, {0.01f, 0.15f, 0.2f, 0.05f}, 1.8f});
constexpr auto SHOT_SEEKER = Tones(Layer{Waveform::Saw, 220, 0, 0.22f, 0.25f, {0.02f, 0.2f, 0, 0.02f}, 3.0f},
                                   Layer{Waveform::Noise, 6000, 0, 0.2f, 0.12f, {0.01f, 0.18f, 0, 0.02f}});
constexpr auto SHOT_SINGULARITY =
    Tones(Layer{Waveform::Sine, 200, 0, 0.4f, 0.45f, {0.01f, 0.35f, 0.1f, 0.05f}, 0.3f},
          Layer{Waveform::Triangle, 100, 0, 0.4f, 0.25f, {0.01f, 0.35f, 0.1f, 0.05f}, 0.4f});
constexpr auto SHOT_SHURIKEN =
    Tones(Layer{Waveform::Triangle, 2400, 0, 0.12f, 0.25f, Pluck(0.1f), 0.8f},
          Layer{Waveform::Square, 1800, 0.02f, 0.08f, 0.12f, Pluck(0.06f), 0.85f, 0.125f});
constexpr auto SHOT_NOVA =
    Tones(Layer{Waveform::Saw, 260, 0, 0.3f, 0.3f, {0.005f, 0.25f, 0, 0.04f}, 0.5f},
          Layer{Waveform::Noise, 1500, 0, 0.25f, 0.2f, {0.005f, 0.2f, 0, 0.04f}, 0.3f});
constexpr auto SHOT_NEEDLE =
    Tones(Layer{Waveform::Sine, 2600, 0, 0.07f, 0.35f, Pluck(0.06f), 0.6f},
          Layer{Waveform::Square, 3200, 0, 0.03f, 0.08f, Pluck(0.025f), 1.0f, 0.125f});
constexpr auto SHOT_PELLET = Tones(Layer{Waveform::Noise, 4000, 0, 0.05f, 0.3f, Pluck(0.04f)},
                                   Layer{Waveform::Square, 500, 0, 0.06f, 0.2f, Pluck(0.05f), 0.6f});
constexpr auto SHOT_FLAK =
    Tones(Layer{Waveform::Noise, 1800, 0, 0.22f, 0.4f, {0.002f, 0.2f, 0, 0.02f}, 0.25f},
          Layer{Waveform::Square, 140, 0, 0.16f, 0.25f, Pluck(0.14f), 0.6f});

// Impacts: the opponent's a bright tick, the player's own a lower, heavier knock.
constexpr auto HIT = Tones(Layer{Waveform::Noise, 5000, 0, 0.08f, 0.35f, Pluck(0.07f), 0.4f},
                           Layer{Waveform::Triangle, 520, 0, 0.08f, 0.3f, Pluck(0.07f), 0.5f});
constexpr auto PLAYER_HIT =
    Tones(Layer{Waveform::Square, 180, 0, 0.22f, 0.35f, {0.002f, 0.2f, 0, 0.02f}, 0.5f, 0.35f},
          Layer{Waveform::Noise, 1200, 0, 0.18f, 0.35f, Pluck(0.16f), 0.5f});
// Three overlapping layers: the bright noise and the low sine start together, and the darker noise
// enters 0.05 s later and ends at 0.65 s, inside the 0.9 s of the first.
constexpr auto EXPLOSION =
    Tones(Layer{Waveform::Noise, 2400, 0, 0.9f, 0.35f, {0.003f, 0.85f, 0, 0.05f}, 0.08f},
          Layer{Waveform::Sine, 90, 0, 0.7f, 0.3f, {0.005f, 0.65f, 0, 0.05f}, 0.4f},
          Layer{Waveform::Noise, 600, 0.05f, 0.6f, 0.2f, {0.02f, 0.55f, 0, 0.05f}, 0.3f});

// The match's calls: beeps, then a rising C major for "FIGHT!" and a falling one for "FINISH!".
constexpr auto COUNTDOWN_BEEP =
    Tones(Layer{Waveform::Sine, 660, 0, 0.16f, 0.45f, {0.004f, 0.12f, 0.3f, 0.04f}},
          Layer{Waveform::Square, 1320, 0, 0.08f, 0.06f, Pluck(0.07f), 1.0f, 0.25f});
// Shared by the two layers of the last "FIGHT!" note, so the square and the triangle an octave
// below it swell and fade as one.
constexpr Envelope RING{0.005f, 0.1f, 0.5f, 0.2f};
// Notes start 0.07 s apart but last 0.09 s, so each of the first three runs slightly into the
// next. The final one starts at 0.21 s and holds for 0.45 s.
constexpr auto FIGHT = Tones(Layer{Waveform::Square, 523.25f, 0, 0.09f, 0.2f, Pluck(0.08f), 1.0f, 0.25f},
                             Layer{Waveform::Square, 659.25f, 0.07f, 0.09f, 0.2f, Pluck(0.08f), 1.0f, 0.25f},
                             Layer{Waveform::Square, 783.99f, 0.14f, 0.09f, 0.2f, Pluck(0.08f), 1.0f, 0.25f},
                             Layer{Waveform::Square, 1046.5f, 0.21f, 0.45f, 0.22f, RING, 1.0f, 0.25f},
                             Layer{Waveform::Triangle, 523.25f, 0.21f, 0.45f, 0.3f, RING},
                             Layer{Waveform::Noise, 8000, 0.21f, 0.3f, 0.1f, Pluck(0.25f)});
constexpr auto FINISH =
    Tones(Layer{Waveform::Square, 783.99f, 0, 0.12f, 0.2f, Pluck(0.1f)},
          Layer{Waveform::Square, 659.25f, 0.1f, 0.12f, 0.2f, Pluck(0.1f)},
          Layer{Waveform::Square, 523.25f, 0.2f, 0.5f, 0.18f, {0.005f, 0.15f, 0.4f, 0.25f}},
          Layer{Waveform::Triangle, 261.63f, 0.2f, 0.5f, 0.22f, {0.005f, 0.15f, 0.4f, 0.25f}},
          Layer{Waveform::Noise, 3000, 0.2f, 0.5f, 0.15f, {0.002f, 0.45f, 0, 0.05f}, 0.5f},
          Layer{Waveform::Sine, 110, 0.2f, 0.3f, 0.28f, Pluck(0.25f), 0.5f});

// Menus and rewards: light and bright.
constexpr auto BUTTON_TAP = Tones(Layer{Waveform::Sine, 1100, 0, 0.05f, 0.35f, Pluck(0.045f), 0.7f},
                                  Layer{Waveform::Triangle, 2200, 0, 0.02f, 0.1f, Pluck(0.018f)});
// Two quick notes a fifth apart (1318.5 to 1975.5 Hz); the faint sine doubles the second an octave
// up and has to share its 0.07 s start.
constexpr auto COINS_LANDED =
    Tones(Layer{Waveform::Triangle, 1318.5f, 0, 0.09f, 0.3f, Pluck(0.08f)},
          Layer{Waveform::Triangle, 1975.5f, 0.07f, 0.25f, 0.3f, {0.002f, 0.22f, 0, 0.02f}},
          Layer{Waveform::Sine, 3951, 0.07f, 0.2f, 0.08f, Pluck(0.18f)});
// A rising C major run, one note each 0.07 s. The last three layers start together at 0.21 s: the
// top C, its octave above, and a quiet square two octaves below.
constexpr auto PURCHASE = Tones(Layer{Waveform::Triangle, 1046.5f, 0, 0.1f, 0.28f, Pluck(0.09f)},
                                Layer{Waveform::Triangle, 1318.5f, 0.07f, 0.1f, 0.28f, Pluck(0.09f)},
                                Layer{Waveform::Triangle, 1568, 0.14f, 0.1f, 0.28f, Pluck(0.09f)},
                                Layer{Waveform::Triangle, 2093, 0.21f, 0.4f, 0.3f, {0.002f, 0.35f, 0, 0.04f}},
                                Layer{Waveform::Sine, 4186, 0.21f, 0.3f, 0.06f, Pluck(0.28f)},
                                Layer{Waveform::Square, 523.25f, 0.21f, 0.3f, 0.08f, Pluck(0.25f)});
constexpr auto AD_CLOSED = Tones(Layer{Waveform::Sine, 800, 0, 0.12f, 0.35f, {0.003f, 0.1f, 0, 0.02f}, 0.5f},
                                 Layer{Waveform::Noise, 3000, 0, 0.06f, 0.08f, Pluck(0.05f)});

// The span only points at the tones, so it must refer to an array that outlives the table, as the
// constants above do.
struct CueSound {
    std::span<const Tone> Tones;
    engine::PlayVariation Variation;
};

// In Cue order. Sounds heard often vary most; the calls of the match and the purchase stay
// close to their pitch.
constexpr engine::PlayVariation SHOT_VARIATION{.Pitch = 0.05f, .Volume = 0.15f};
// Indexed by the Cue value, so a row in the wrong place compiles and plays the wrong sound. A
// surplus row is a compile error, but a missing one just leaves the last cue with no tones.
const std::array<CueSound, GameSounds::CUE_COUNT> CUES = {{
    {SHOT_BOLT, SHOT_VARIATION},
    {SHOT_WAVE, SHOT_VARIATION},
    {SHOT_SEEKER, SHOT_VARIATION},
    {SHOT_SINGULARITY, SHOT_VARIATION},
    {SHOT_SHURIKEN, SHOT_VARIATION},
    {SHOT_NOVA, SHOT_VARIATION},
    {SHOT_NEEDLE, SHOT_VARIATION},
    {SHOT_PELLET, SHOT_VARIATION},
    {SHOT_FLAK, SHOT_VARIATION},
    {HIT, {.Pitch = 0.08f, .Volume = 0.2f}},
    {PLAYER_HIT, {.Pitch = 0.05f, .Volume = 0.1f}},
    {EXPLOSION, {.Pitch = 0.06f, .Volume = 0.1f}},
    {COUNTDOWN_BEEP, {.Pitch = 0.02f}},
    {FIGHT, {.Pitch = 0.02f}},
    {FINISH, {.Pitch = 0.02f}},
    {BUTTON_TAP, {.Pitch = 0.04f, .Volume = 0.1f}},
    {COINS_LANDED, {.Pitch = 0.08f, .Volume = 0.15f}},
    {PURCHASE, {.Pitch = 0.02f}},
    {AD_CLOSED, {.Pitch = 0.03f}},
}};

// Matched exactly, case included. A new projectile kind needs a row here besides its Cue and its
// row in CUES; without it ShotCue falls back to the bolt.
constexpr std::array<std::pair<std::string_view, GameSounds::Cue>, 9> SHOT_KINDS = {{
    {"Bolt", GameSounds::Cue::ShotBolt},
    {"Wave", GameSounds::Cue::ShotWave},
    {"Seeker", GameSounds::Cue::ShotSeeker},
    {"Singularity", GameSounds::Cue::ShotSingularity},
    {"Shuriken", GameSounds::Cue::ShotShuriken},
    {"Nova", GameSounds::Cue::ShotNova},
    {"Needle", GameSounds::Cue::ShotNeedle},
    {"Pellet", GameSounds::Cue::ShotPellet},
    {"Flak", GameSounds::Cue::ShotFlak},
}};

// The music: four chords, each a bar, as MIDI keys of a root-position triad.
using Chord = std::array<int, 3>;
constexpr std::array<Chord, 4> MENU_CHORDS = {
    {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};  // C Am F G
constexpr std::array<Chord, 4> MATCH_CHORDS = {
    {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};  // Am F C G

// Menu: 96 beats a minute in eighths; a slow pad, a soft bass and a triangle arpeggio.
enum MenuInstrument { MENU_PAD, MENU_ARP, MENU_BASS };
// In MenuInstrument order, because each note names its voice by that enum's value.
constexpr std::array<Voice, 3> MENU_VOICES = {{
    {.Wave = Waveform::Sine, .Shape = {0.15f, 0.3f, 0.6f, 0.4f}, .Volume = 0.07f},
    {.Wave = Waveform::Triangle, .Shape = {0.01f, 0.35f, 0.0f, 0.05f}, .Volume = 0.1f},
    {.Wave = Waveform::Sine, .Shape = {0.02f, 0.4f, 0.5f, 0.2f}, .Volume = 0.18f},
}};
constexpr int MENU_STEPS_PER_BAR = 8;
// Chord tone per eighth (3 is the root an octave up).
constexpr std::array<int, MENU_STEPS_PER_BAR> MENU_ARP_PATTERN = {0, 1, 2, 3, 2, 1, 0, 1};

// Accepts 0 to 3. For C major {60, 64, 67}, index 1 gives 64 and index 3 gives 60 + 12 = 72.
constexpr int Tone3(const Chord& chord, int index) {
    return index == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(index)];
}

// The array size has to equal the notes written: 4 bars of 3 pad, 2 bass and 8 arpeggio notes make
// 52. One note too many stops compilation, because the function runs at compile time; one too few
// leaves a default note at the end.
constexpr auto MenuNotes() {
    std::array<Note, 4 * (3 + 2 + MENU_STEPS_PER_BAR)> notes{};
    std::size_t next = 0;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = MENU_CHORDS[static_cast<std::size_t>(bar)];
        const auto start = static_cast<float>(bar * MENU_STEPS_PER_BAR);
        for (int key : chord) notes[next++] = {MENU_PAD, key, start, MENU_STEPS_PER_BAR};
        // Root for the first half of the bar, fifth for the second, both an octave down: 48 at
        // step 0 and 55 at step 4 for C. Lasting 3 of 4 steps leaves a gap before the next.
        notes[next++] = {MENU_BASS, chord[0] - 12, start, 3};
        notes[next++] = {MENU_BASS, chord[2] - 12, start + 4, 3};
        // The arpeggio sits an octave above the pad: the C bar plays 72, 76, 79, 84, 79, 76, 72,
        // 76. At 1.5 steps long, each note overlaps the next by half a step.
        for (int step = 0; step < MENU_STEPS_PER_BAR; ++step)
            notes[next++] = {MENU_ARP, Tone3(chord, MENU_ARP_PATTERN[static_cast<std::size_t>(step)]) + 12,
                             start + static_cast<float>(step), 1.5f};
    }
    return notes;
}
constexpr auto MENU_NOTES = MenuNotes();

// Match: 128 beats a minute in sixteenths; kick on the beat, hat off it, a bouncing bass and a
// thin square arpeggio over a soft pad.
enum MatchInstrument { MATCH_KICK, MATCH_HAT, MATCH_BASS, MATCH_ARP, MATCH_PAD };
// In MatchInstrument order, for the same reason as the menu's voices.
constexpr std::array<Voice, 5> MATCH_VOICES = {{
    {.Wave = Waveform::Sine, .Shape = Pluck(0.14f), .Volume = 0.24f, .Sweep = 0.35f},
    {.Wave = Waveform::Noise, .Shape = Pluck(0.03f), .Volume = 0.04f},
    {.Wave = Waveform::Triangle, .Shape = {0.005f, 0.12f, 0.3f, 0.04f}, .Volume = 0.18f},
    {.Wave = Waveform::Square, .Shape = Pluck(0.09f), .Volume = 0.035f, .Duty = 0.25f},
    {.Wave = Waveform::Triangle, .Shape = {0.1f, 0.3f, 0.6f, 0.3f}, .Volume = 0.05f},
}};
constexpr int MATCH_STEPS_PER_BAR = 16;
constexpr int KICK_KEY = 45;  // 110 Hz, swept down
constexpr int HAT_KEY = 120;  // about 8.4 kHz: a hiss
// Semitones added to the bass note, one entry per eighth: the third and seventh jump an octave.
constexpr std::array<int, 8> MATCH_BASS_OCTAVES = {0, 0, 12, 0, 0, 0, 12, 0};
constexpr std::array<int, MATCH_STEPS_PER_BAR> MATCH_ARP_PATTERN = {0, 1, 2, 3, 2, 1, 0, 1,
                                                                    0, 1, 2, 3, 2, 1, 2, 1};

constexpr auto MatchNotes() {
    // Again an exact count: per bar 4 kicks, 4 hats, 8 bass, 16 arpeggio and 3 pad notes, 35 in
    // all, so 140 for the loop. Change it together with the loops below.
    std::array<Note, 4 * (4 + 4 + 8 + MATCH_STEPS_PER_BAR + 3)> notes{};
    std::size_t next = 0;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = MATCH_CHORDS[static_cast<std::size_t>(bar)];
        const auto start = static_cast<float>(bar * MATCH_STEPS_PER_BAR);
        for (int beat = 0; beat < 4; ++beat) {
            // Four sixteenths make a beat, so kicks fall on steps 0, 4, 8 and 12 of the bar and
            // hats halfway between, on 2, 6, 10 and 14.
            notes[next++] = {MATCH_KICK, KICK_KEY, start + static_cast<float>(beat * 4), 2};
            notes[next++] = {MATCH_HAT, HAT_KEY, start + static_cast<float>(beat * 4 + 2), 1};
        }
        // Each eighth spans two steps and sounds for 1.8, which separates repeated notes. In the A
        // minor bar the keys are 45, 45, 57, 45, 45, 45, 57, 45.
        for (int eighth = 0; eighth < 8; ++eighth)
            notes[next++] = {MATCH_BASS, chord[0] - 12 + MATCH_BASS_OCTAVES[static_cast<std::size_t>(eighth)],
                             start + static_cast<float>(eighth * 2), 1.8f};
        for (int step = 0; step < MATCH_STEPS_PER_BAR; ++step)
            notes[next++] = {MATCH_ARP, Tone3(chord, MATCH_ARP_PATTERN[static_cast<std::size_t>(step)]) + 12,
                             start + static_cast<float>(step), 1};
        for (int key : chord) notes[next++] = {MATCH_PAD, key, start, MATCH_STEPS_PER_BAR};
    }
    return notes;
}
constexpr auto MATCH_NOTES = MatchNotes();

// Recipe adds the cue's index to this, giving each cue its own seed that is the same on every run.
// Inserting a Cue shifts the seeds of those after it.
constexpr std::uint32_t CUE_SEED = 0x5D0Du;

}  // namespace

// Ids issued by one engine's audio, stored at the index of their Cue or Track.
struct GameSounds::Bank {
    std::array<engine::SoundId, CUE_COUNT> Sounds;
    std::array<engine::TrackId, TRACK_COUNT> Tracks;

    // Needs a current engine, as it registers everything with that engine's audio at once.
    Bank() {
        engine::Audio& audio = engine::Audio::Current();
        for (std::size_t cue = 0; cue < CUE_COUNT; ++cue)
            Sounds[cue] = audio.AddSound(Recipe(static_cast<Cue>(cue)));
        // TRACK_COUNT is written by hand, so a new Track is registered only once that count is
        // raised too.
        for (std::size_t track = 0; track < TRACK_COUNT; ++track)
            Tracks[track] = audio.AddTrack(Loop(static_cast<Track>(track)));
    }
};

GameSounds::Bank& GameSounds::CurrentBank() {
    // The store's and the ad screen's events are the process's, and so are these listeners: they
    // reach whichever engine is current.
    static const bool listening = [] {
        // The static initializer runs once per process, however many engines come and go, so no
        // listener is added twice. Since these events may arrive with no engine running, the
        // handlers check for one themselves.
        data::DataManager::OnEnableSFXChanged.Subscribe(&GameSounds::ApplySwitches);
        data::DataManager::OnEnableMusicChanged.Subscribe(&GameSounds::ApplySwitches);
        ads::KyAdDisplayer::OnAnyAdClosed.Subscribe(&GameSounds::AdClosed);
        return true;
    }();
    (void)listening;
    static engine::PerEngine<Bank> bank;
    return bank.Get();
}

void GameSounds::Load() {
    if (!engine::Audio::HasCurrent()) return;
    // Called for its effects: it registers the sounds and subscribes to the switches. The events
    // only report later changes, so the stored values still have to be applied right after.
    CurrentBank();
    ApplySwitches();
}

// Reads both switches whichever one changed, so a single handler serves both events and Load.
void GameSounds::ApplySwitches() {
    if (!engine::Audio::HasCurrent()) return;
    engine::Audio& audio = engine::Audio::Current();
    audio.SetEffectsEnabled(data::DataManager::EnableSFX());
    audio.SetMusicEnabled(data::DataManager::EnableMusic());
}

void GameSounds::Play(Cue cue) {
    if (!engine::Audio::HasCurrent()) return;
    engine::Audio::Current().Play(IdOf(cue), VariationOf(cue));
}

// Linear search over a handful of names; an empty name matches no row and so gives the bolt too.
GameSounds::Cue GameSounds::ShotCue(std::string_view projectileName) {
    for (const auto& [name, cue] : SHOT_KINDS)
        if (name == projectileName) return cue;
    return Cue::ShotBolt;
}

void GameSounds::Shot(std::string_view projectileName) {
    Play(ShotCue(projectileName));
}
void GameSounds::Hit() {
    Play(Cue::Hit);
}
void GameSounds::PlayerHit() {
    Play(Cue::PlayerHit);
}
void GameSounds::Explosion() {
    Play(Cue::Explosion);
}
void GameSounds::CountdownBeep() {
    Play(Cue::CountdownBeep);
}
void GameSounds::Fight() {
    Play(Cue::Fight);
}
void GameSounds::Finish() {
    Play(Cue::Finish);
}
void GameSounds::ButtonTap() {
    Play(Cue::ButtonTap);
}
void GameSounds::CoinsLanded() {
    Play(Cue::CoinsLanded);
}
void GameSounds::Purchase() {
    Play(Cue::Purchase);
}
// Also subscribed to the ad screen's closing event, so calling it by hand for the same close would
// play the sound twice.
void GameSounds::AdClosed() {
    Play(Cue::AdClosed);
}

void GameSounds::MenuMusic() {
    if (engine::Audio::HasCurrent()) engine::Audio::Current().PlayMusic(IdOf(Track::Menu));
}
void GameSounds::MatchMusic() {
    if (engine::Audio::HasCurrent()) engine::Audio::Current().PlayMusic(IdOf(Track::Match));
}
void GameSounds::StopMusic() {
    if (engine::Audio::HasCurrent()) engine::Audio::Current().StopMusic();
}

// Builds the bank if this engine has none yet, so unlike VariationOf and Recipe, which only read
// constants, it needs a current engine.
engine::SoundId GameSounds::IdOf(Cue cue) {
    return CurrentBank().Sounds[static_cast<std::size_t>(cue)];
}

engine::TrackId GameSounds::IdOf(Track track) {
    return CurrentBank().Tracks[static_cast<std::size_t>(track)];
}

engine::PlayVariation GameSounds::VariationOf(Cue cue) {
    return CUES[static_cast<std::size_t>(cue)].Variation;
}

engine::SoundRecipe GameSounds::Recipe(Cue cue) {
    return {.Tones = CUES[static_cast<std::size_t>(cue)].Tones,
            .Seed = CUE_SEED + static_cast<std::uint32_t>(cue)};
}

// Steps must cover the four bars the notes were laid out on. Menu: 32 steps at 2 per beat are 16
// beats, 10 s at tempo 96. Match: 64 steps at 4 per beat are also 16 beats, 7.5 s at 128. Any
// track other than Menu gets the match loop.
engine::MusicLoop GameSounds::Loop(Track track) {
    if (track == Track::Menu)
        return {.Tempo = 96,
                .StepsPerBeat = 2,
                .Steps = 4 * MENU_STEPS_PER_BAR,
                .Instruments = MENU_VOICES,
                .Notes = MENU_NOTES};
    return {.Tempo = 128,
            .StepsPerBeat = 4,
            .Steps = 4 * MATCH_STEPS_PER_BAR,
            .Instruments = MATCH_VOICES,
            .Notes = MATCH_NOTES};
}

}  // namespace game
