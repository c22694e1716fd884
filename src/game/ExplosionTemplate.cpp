#include "game/ExplosionTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/AssetReader.h"

namespace game {

bool ExplosionTemplate::Read(engine::AssetReader& reader, ExplosionTemplate& out) {
    const ExplosionTemplate defaults;
    if (!(reader.Optional("burst", out.burst, defaults.burst) &&
          reader.Optional("startSpeed", out.startSpeed, defaults.startSpeed) &&
          reader.Optional("startLifetime", out.startLifetime, defaults.startLifetime) &&
          reader.Optional("startSize", out.startSize, defaults.startSize) &&
          reader.Optional("startColor", out.startColor, defaults.startColor) &&
          reader.Optional("endColor", out.endColor, defaults.endColor)))
        return false;
    if (out.burst <= 0) return reader.Fail("burst", "must be above 0");
    return true;
}

void ExplosionTemplate::Build(const ExplosionTemplate& data, engine::GameObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& settings = particles.Settings();
    settings.MaxParticles = data.burst;
    settings.Burst = data.burst;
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

}  // namespace game
