#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// The feel of a hit: a spark burst where a ship is hurt and a short shake of the object it sits
// on (the camera), stronger when the player's own ship is hit and strongest for an explosion.
// The shake is an offset from the resting position taken at Awake, decaying to nothing, so the
// camera always comes back exactly. Seeded, so runs repeat. Wiring: on the camera's object, with
// Sparks set to a particle system of its own (not parented to the camera).
class HitFeedback final : public engine::Component {
public:
    struct Shake {
        float Amplitude;  // scene units at the start
        float Seconds;
    };
    static constexpr Shake ENEMY_HIT{0.04f, 0.15f};
    static constexpr Shake PLAYER_HIT{0.10f, 0.15f};
    static constexpr Shake EXPLOSION{0.25f, 0.35f};
    static constexpr int SPARKS_PER_HIT = 12;
    static constexpr std::uint32_t SEED = 0x417u;

    engine::Handle<engine::ParticleSystem> Sparks;

    // Starts a shake unless a stronger one is still going.
    void StartShake(const Shake& shake);
    // The offset applied now.
    const glm::vec3& Offset() const { return _offset; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnShipHit(glm::vec3 position, bool playerShip);
    void OnShipExploded(glm::vec3 position);
    void Spark(const glm::vec3& position, int count) const;

    glm::vec3 _rest{0.0f};
    glm::vec3 _offset{0.0f};
    float _amplitude = 0.0f;
    float _seconds = 0.0f;
    float _left = 0.0f;
    engine::Random _random{SEED};
};

}  // namespace game
