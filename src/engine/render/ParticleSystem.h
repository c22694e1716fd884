#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/random/Random.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Bursts of short-lived particles simulated in world space with scaled time, drawn as camera-facing
// squares (or a sprite, e.g. a soft disc). Particles live in a pool of MaxParticles reserved at
// Awake, so emitting never allocates; emits beyond it are dropped.
class ParticleSystem final : public Renderer {
public:
    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    // A sprite to draw each particle with; empty draws plain squares.
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Fixes the random sequence (tests, replays); by default each system takes one seed from the
    // shared generator.
    void SetSeed(std::uint32_t seed) { _random.InitState(seed); }

    // Starts a play: the burst now, then the rate until Duration (forever when looping).
    void Play();
    // Ends emission; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear() { _particles.clear(); }

    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return int(_particles.size()); }

    void Draw(TriangleBatch& batch, const RenderView& view) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Particle {
        glm::vec3 Position;
        glm::vec3 Velocity;
        float Age;
        float Lifetime;
        float Size;
    };

    void Simulate(float dt);
    glm::vec3 RandomDirection();

    ParticleSettings _settings;
    Sprite _sprite;
    Random _random{Random::Shared().NextBits()};
    std::vector<Particle> _particles;
    float _playTime = 0.0f;
    float _emitDebt = 0.0f;  // fraction of a particle owed by the rate
    bool _playing = false;
};

}  // namespace engine
