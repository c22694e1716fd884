/*
 * Turns recipes into playable chunks and decides what is heard, keeping its own record beside the
 * device. Adding renders the samples and hands them to the mixer, and the returned id is an index
 * into the sound or track list, which is how later calls find the chunks. Without a mixer the
 * lists, play log and counters still advance, and only rendering and output are skipped. Music is
 * driven by two pieces of state, the track asked for and the switch, and StartMusic acts only when
 * both allow it.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// With 11 variants the middle one is 5, the authored pitch, and one step is 0.1 / 5 = 0.02.
constexpr int MIDDLE_VARIANT = (Audio::VARIANT_COUNT - 1) / 2;
constexpr float VARIANT_STEP = Audio::MAX_PITCH_VARIATION / static_cast<float>(MIDDLE_VARIANT);

// Tests, the simulator and the monkey make many engines in one process: one line is enough.
std::atomic<bool> g_saidSilent{false};

}  // namespace

Audio::Audio(bool openDevice) {
    if (!openDevice) {
        _silentReason = "no sound device was asked for";
        return;
    }
    std::string error;
    _mixer = Mixer::Open(SAMPLE_RATE, EFFECT_CHANNELS, error);
    if (!_mixer) _silentReason = "the sound device did not open: " + error;
}

// Defaulted here because the header only declares Mixer, and unique_ptr needs the complete type to
// delete it.
Audio::~Audio() = default;

Audio& Audio::Current() {
    return EngineContext::Require(&EngineContext::Audio);
}

bool Audio::HasCurrent() {
    return EngineContext::Current().Audio != nullptr;
}

SoundId Audio::AddSound(const SoundRecipe& recipe) {
    Sound sound;
    if (_mixer) {
        const std::vector<std::int16_t> base = _synthesizer.Render(recipe);
        for (int variant = 0; variant < VARIANT_COUNT; ++variant) {
            const int chunk = _mixer->AddChunk(Synthesizer::Repitch(base, VariantPitch(variant)));
            // The mixer numbers chunks in order of adding, so a sound's variants are consecutive
            // and Play needs only this first index.
            if (variant == 0) sound.FirstChunk = chunk;
        }
    }
    _sounds.push_back(sound);
    return SoundId{static_cast<int>(_sounds.size()) - 1};
}

TrackId Audio::AddTrack(const MusicLoop& loop) {
    Track track;
    if (_mixer) track.Chunk = _mixer->AddChunk(_synthesizer.Render(loop));
    _tracks.push_back(track);
    return TrackId{static_cast<int>(_tracks.size()) - 1};
}

void Audio::Play(SoundId sound, PlayVariation variation) {
    if (!_effectsEnabled || !Has(sound)) return;
    const int variant = DrawVariant(variation.Pitch);
    // The variation only lowers the level: 0.3 gives a volume between 0.7 and 1.
    const float volume = 1.0f - _random.Range(0.0f, std::clamp(variation.Volume, 0.0f, 1.0f));
    Sound& played = _sounds[static_cast<size_t>(sound.Index)];
    ++played.Plays;
    _plays.Add({.Sound = sound, .Pitch = VariantPitch(variant), .Volume = volume});
    if (_mixer)
        _mixer->PlayEffect(played.FirstChunk + variant, volume);
    else
        SaySilentOnce();
}

void Audio::PlayMusic(TrackId track) {
    if (!Has(track) || track == _music) return;
    _music = track;
    StartMusic();
}

void Audio::StopMusic() {
    // Forgetting the track lets PlayMusic start the same one again.
    _music = {};
    if (_mixer) _mixer->StopLoop();
}

void Audio::SetEffectsEnabled(bool enabled) {
    _effectsEnabled = enabled;
    if (!enabled && _mixer) _mixer->StopEffects();
}

void Audio::SetMusicEnabled(bool enabled) {
    // Without this, switching on music that is already on would restart the loop and count another
    // start.
    if (enabled == _musicEnabled) return;
    _musicEnabled = enabled;
    if (enabled)
        StartMusic();
    else if (_mixer)
        _mixer->StopLoop();
}

int Audio::PlayCount(SoundId sound) const {
    return Has(sound) ? _sounds[static_cast<size_t>(sound.Index)].Plays : 0;
}

float Audio::VariantPitch(int index) {
    return 1.0f + static_cast<float>(index - MIDDLE_VARIANT) * VARIANT_STEP;
}

bool Audio::Has(SoundId sound) const {
    return sound.Index >= 0 && static_cast<size_t>(sound.Index) < _sounds.size();
}

bool Audio::Has(TrackId track) const {
    return track.Index >= 0 && static_cast<size_t>(track.Index) < _tracks.size();
}

// Uniform over the variants within +-pitchVariation of the authored pitch.
int Audio::DrawVariant(float pitchVariation) {
    const float allowed = std::clamp(pitchVariation, 0.0f, MAX_PITCH_VARIATION);
    // The tolerance keeps a variation of exactly one step from rounding down to none.
    const int reach = std::min(MIDDLE_VARIANT, static_cast<int>(allowed / VARIANT_STEP + 1e-4f));
    // For example, 0.05 reaches 2 whole steps, so variants 3 to 7, pitches 0.96 to 1.04.
    return MIDDLE_VARIANT + _random.Range(-reach, reach + 1);
}

void Audio::StartMusic() {
    if (!MusicAudible()) return;
    ++_musicStarts;
    if (_mixer)
        _mixer->PlayLoop(_tracks[static_cast<size_t>(_music.Index)].Chunk);
    else
        SaySilentOnce();
}

void Audio::SaySilentOnce() const {
    // The exchange tests and sets in one step, so two threads cannot both log.
    if (g_saidSilent.exchange(true)) return;
    Log::Info("playing silently: " + _silentReason, "Audio");
}

}  // namespace engine
