#include "engine/audio/Mixer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {

constexpr int MUSIC_CHANNEL = 0;
constexpr int EFFECTS_GROUP = 1;
// About 23 ms at 44.1 kHz, a frame or so after the shot. The mixer's wakeups are most of its cost:
// half the buffer would wake it twice as often for about 12 ms less delay.
constexpr int BUFFER_SAMPLES = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// With no sound card SDL still picks its ALSA driver, whose library prints pages of errors when
// asked to open: a driver that lists no device is treated as no device. -1 is "cannot tell".
bool HasDevice() {
    return SDL_GetNumAudioDevices(0) != 0;
}

}  // namespace

void Mixer::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<Mixer> Mixer::Open(int sampleRate, int effectChannels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!HasDevice()) {
        error = std::string("the '") + SDL_GetCurrentAudioDriver() + "' driver lists no sound device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so the chunks are always mono
    // 16-bit at `sampleRate`, the format they are synthesized in.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, BUFFER_SAMPLES, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(1 + effectChannels);
    Mix_ReserveChannels(1);  // the music channel is never picked for an effect
    Mix_GroupChannels(MUSIC_CHANNEL + 1, effectChannels, EFFECTS_GROUP);
    return std::make_unique<Mixer>(OpenedTag{});
}

Mixer::~Mixer() {
    // Stops the mixing thread before the chunks and their samples go.
    Mix_CloseAudio();
    _chunks.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Mixer::AddChunk(std::vector<std::int16_t> samples) {
    Chunk chunk{.Samples = std::move(samples), .Handle = nullptr};
    auto* bytes = reinterpret_cast<Uint8*>(chunk.Samples.data());
    const auto length = static_cast<Uint32>(chunk.Samples.size() * sizeof(std::int16_t));
    chunk.Handle.reset(Mix_QuickLoad_RAW(bytes, length));
    _chunks.push_back(std::move(chunk));
    return static_cast<int>(_chunks.size()) - 1;
}

void Mixer::PlayEffect(int chunk, float volume) {
    Mix_Chunk* handle = _chunks[static_cast<size_t>(chunk)].Handle.get();
    if (!handle) return;
    int channel = Mix_GroupAvailable(EFFECTS_GROUP);
    if (channel == -1) channel = Mix_GroupOldest(EFFECTS_GROUP);
    if (channel == -1) return;
    Mix_Volume(channel, MixerVolume(volume));
    Mix_PlayChannel(channel, handle, 0);
}

void Mixer::StopEffects() {
    Mix_HaltGroup(EFFECTS_GROUP);
}

void Mixer::PlayLoop(int chunk) {
    Mix_Chunk* handle = _chunks[static_cast<size_t>(chunk)].Handle.get();
    if (handle) Mix_PlayChannel(MUSIC_CHANNEL, handle, -1);
}

void Mixer::StopLoop() {
    Mix_HaltChannel(MUSIC_CHANNEL);
}

}  // namespace engine
