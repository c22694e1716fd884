#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The open sound device and SDL_mixer's channels: one looping music channel and a group of effect
// channels. Chunks play the PCM it keeps in place, so nothing is copied or allocated per play.
// Audio's device side; nothing else uses it.
class Mixer {
public:
    // Null, with the reason in `error`, when there is no sound device or the mixer does not open.
    static std::unique_ptr<Mixer> Open(int sampleRate, int effectChannels, std::string& error);

    // Only Open makes one: it is the mixer that is open.
    struct OpenedTag {
    private:
        friend class Mixer;
        OpenedTag() = default;
    };
    explicit Mixer(OpenedTag) {}
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Mono 16-bit samples at the open rate; returns the chunk's index.
    int AddChunk(std::vector<std::int16_t> samples);
    // On a free effect channel, else on the one that has played longest. Volume 0..1.
    void PlayEffect(int chunk, float volume);
    void StopEffects();
    // Replaces what the music channel plays, looping for ever.
    void PlayLoop(int chunk);
    void StopLoop();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Chunk {
        std::vector<std::int16_t> Samples;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> Handle;
    };

    std::vector<Chunk> _chunks;
};

}  // namespace engine
