/*
 * Loads, builds and spawns the particle burst of an explosion. Read fills the data from a file and
 * range-checks it, Build turns that data into a particle system on a template's root object, and
 * Spawn takes an instance through PooledTemplate, resetting the particle system of a recycled one.
 */
#include "game/ExplosionTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/AssetReader.h"
#include "game/AuthoredRange.h"
#include "game/PooledTemplate.h"

namespace game {

namespace {

// What the game can play; the shipped explosion sits well inside.
constexpr AuthoredRange BURST{1.0f, 1000.0f};
constexpr AuthoredRange START_SPEED{0.0f, 50.0f};
// The lower bound keeps lifetimes above zero, and with them the Duration that Build takes from the
// second value.
constexpr AuthoredRange START_LIFETIME{0.01f, 10.0f};
constexpr AuthoredRange START_SIZE{0.0f, 5.0f};

// Stops at the first value out of range, so a bad file reports one fault. Pairs and colours are
// checked by component: a startLifetime of [0.4, 12] fails as "startLifetime[1]", must be from
// 0.01 to 10.
bool Check(engine::AssetReader& r, const ExplosionTemplate& e) {
    return BURST.Check(r, "burst", e.burst) && START_SPEED.Check(r, "startSpeed", e.startSpeed) &&
           START_LIFETIME.Check(r, "startLifetime", e.startLifetime) &&
           START_SIZE.Check(r, "startSize", e.startSize) &&
           COLOR_RANGE.Check(r, "startColor", e.startColor) && COLOR_RANGE.Check(r, "endColor", e.endColor);
}

}  // namespace

bool ExplosionTemplate::Read(engine::AssetReader& reader, ExplosionTemplate& out) {
    // Absent fields fall back to the member initialisers in the struct, which keeps the default
    // values in one place.
    const ExplosionTemplate defaults;
    if (!(reader.Optional("burst", out.burst, defaults.burst) &&
          reader.Optional("startSpeed", out.startSpeed, defaults.startSpeed) &&
          reader.Optional("startLifetime", out.startLifetime, defaults.startLifetime) &&
          reader.Optional("startSize", out.startSize, defaults.startSize) &&
          reader.Optional("startColor", out.startColor, defaults.startColor) &&
          reader.Optional("endColor", out.endColor, defaults.endColor)))
        return false;
    return Check(reader, out);
}

void ExplosionTemplate::Build(const ExplosionTemplate& data, engine::GameObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& settings = particles.Settings();
    // Room for exactly one burst; a smaller limit than the burst would cut particles from it.
    settings.MaxParticles = data.burst;
    settings.Burst = data.burst;
    // Lasts as long as the second lifetime value, 1.2 seconds by default.
    settings.Duration = data.startLifetime.y;
    settings.Looping = false;
    settings.PlayOnAwake = true;
    settings.StartSpeed = data.startSpeed;
    settings.StartLifetime = data.startLifetime;
    settings.StartSize = data.startSize;
    settings.StartColor = data.startColor;
    settings.EndColor = data.endColor;
    settings.Shape = engine::ParticleShape::Circle;  // spread over the playfield, not toward the camera
}

engine::GameObject& ExplosionTemplate::Spawn(const engine::Template<ExplosionTemplate>& kind,
                                             const glm::vec3& position) {
    return PooledTemplate::Instantiate(
        kind, position, glm::identity<glm::quat>(), [](engine::GameObject& burst) {
            // Stopped before it is given a new seed, so that the next play starts afresh and does
            // not repeat the previous pattern.
            if (auto* particles = burst.GetComponent<engine::ParticleSystem>()) {
                particles->Stop(true);
                // A new system takes its seed from the shared generator as it is made.
                particles->SetSeed(engine::Random::Shared().NextBits());
            }
        });
}

}  // namespace game
