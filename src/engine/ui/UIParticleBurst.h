#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

struct SDL_Vertex;

namespace engine {

// A burst of particles thrown from the centre of its rect, drawn in the canvas where the object sits
// in the hierarchy: over the element it decorates, under whatever is drawn after it, faded by its
// canvas groups like any graphic. Positions and sizes are in the rect's own units (canvas units),
// so the burst follows the element when it scrolls or scales. Particles live in a buffer sized by
// SetCount(), so playing and drawing never allocate.
class UIParticleBurst final : public Graphic {
public:
    static constexpr int DEFAULT_COUNT = 30;

    struct Particle {
        glm::vec2 Position;  // in the rect's space
        glm::vec2 Velocity;  // canvas units per second
        float Age;
        float Lifetime;

        float Life() const { return Age / Lifetime; }  // 0 at birth, 1 at death
    };

    UIParticleBurst();
    ~UIParticleBurst() override;

    // Empty draws a soft round dot.
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Particles per play; setting it sizes the buffers (and ends a play that had more).
    int Count() const { return _count; }
    void SetCount(int count);
    // Ranges are (min, max) seconds and canvas units per second, drawn per particle.
    glm::vec2 Lifetime() const { return _lifetime; }
    void SetLifetime(glm::vec2 range) { _lifetime = range; }
    glm::vec2 StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(glm::vec2 range) { _startSpeed = range; }
    // Width in degrees of the cone around straight up that particles leave in; 360 is all around.
    float SpreadAngle() const { return _spreadAngle; }
    void SetSpreadAngle(float degrees);
    // Canvas units per second squared, pulling down.
    float Gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }
    // Sizes in canvas units and colours from birth to death, multiplied by the graphic's colour.
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    float EndSize() const { return _endSize; }
    void SetEndSize(float size) { _endSize = size; }
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    const glm::vec4& EndColor() const { return _endColor; }
    void SetEndColor(const glm::vec4& color) { _endColor = color; }
    // UI effects go on while the match is slowed or frozen unless told otherwise.
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUsesUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // Fixes the random sequence (tests, replays); by default each burst takes one seed from the
    // shared generator.
    void SetSeed(std::uint32_t seed) { _random.InitState(seed); }

    // Restarts the burst from the rect's centre, dropping any particles still alive.
    void Play();
    bool IsPlaying() const { return _alive > 0; }
    std::span<const Particle> Particles() const { return {_particles.data(), _alive}; }
    float ParticleSize(const Particle& particle) const;
    glm::vec4 ParticleColor(const Particle& particle) const;

    void Draw(UiDrawContext& context) override;

protected:
    void Update() override;

private:
    Particle Spawn(glm::vec2 origin);
    void Simulate(float dt);

    Sprite _sprite;
    int _count = 0;
    glm::vec2 _lifetime{0.5f, 0.9f};
    glm::vec2 _startSpeed{300.0f, 700.0f};
    float _spreadAngle = 360.0f;
    float _gravity = 900.0f;
    float _startSize = 28.0f;
    float _endSize = 4.0f;
    glm::vec4 _startColor{1.0f};
    glm::vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool _unscaledTime = true;
    Random _random{Random::Shared().NextBits()};
    std::vector<Particle> _particles;  // the first _alive are live
    std::size_t _alive = 0;
    std::vector<SDL_Vertex> _vertices;  // four per particle, rewritten each draw
    std::vector<int> _indices;          // two triangles per particle, fixed
};

}  // namespace engine
