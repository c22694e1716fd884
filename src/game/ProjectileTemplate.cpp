/*
 * Loads one kind of shot from its authored data and assembles game objects from it. Read fills the
 * stats and the look, checks them against the ranges below and only then makes the material. Build
 * works from the finished template, adding the body, collider, meshes and optional trail to a root
 * object and wiring them into its Projectile. Build does no range checks of its own, so the limits
 * hold only for data that came through Read.
 */
#include "game/ProjectileTemplate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/AssetReader.h"
#include "game/AuthoredRange.h"
#include "game/GameLayers.h"
#include "game/MeshField.h"
#include "game/Projectile.h"
#include "game/TriggerDisc.h"

namespace game {

namespace {

// Reading stops at the first field that fails and leaves out partly filled, so it must not be used
// after a false result. The fallbacks come from a default ProjectileStats, which keeps the default
// values in one place.
bool ReadStats(engine::AssetReader& r, ProjectileStats& out) {
    const ProjectileStats d;
    return r.Required("Speed", out.Speed) && r.Required("Cooldown", out.Cooldown) &&
           r.Required("Damage", out.Damage) && r.Optional("lifetime", out.lifetime, d.lifetime) &&
           r.Optional("rotationSpeed", out.rotationSpeed, d.rotationSpeed) &&
           r.Optional("waveAmplitude", out.waveAmplitude, d.waveAmplitude) &&
           r.Optional("waveFrequency", out.waveFrequency, d.waveFrequency) &&
           r.Optional("homingPower", out.homingPower, d.homingPower) &&
           r.Optional("homingDistance", out.homingDistance, d.homingDistance) &&
           r.Optional("gravityPower", out.gravityPower, d.gravityPower) &&
           r.Optional("gravityDistance", out.gravityDistance, d.gravityDistance) &&
           r.Optional("maxScaleTime", out.maxScaleTime, d.maxScaleTime);
}

bool ReadLook(engine::AssetReader& r, ProjectileTemplate& out) {
    const ProjectileTemplate d;
    return r.Optional("colliderRadius", out.colliderRadius, d.colliderRadius) &&
           MeshField::Read(r, "mesh", out.mesh, true) &&
           MeshField::Read(r, "pivotMesh", out.pivotMesh, false) &&
           r.Optional("trailColor", out.trailColor, d.trailColor) &&
           r.Optional("trailTime", out.trailTime, d.trailTime) &&
           r.Optional("trailWidth", out.trailWidth, d.trailWidth);
}

// What the game can play; the shipped shots sit well inside. A salvo every 0.1 s from twelve
// cannons is already a storm.
constexpr AuthoredRange SPEED{0.1f, ProjectileTemplate::MAX_SPEED};
// The floor also keeps Projectile::MostAliveFromOneCannon from dividing by zero, as does the one
// in SPEED.
constexpr AuthoredRange COOLDOWN{0.1f, 10.0f};
constexpr AuthoredRange DAMAGE{0.1f, 1000.0f};
constexpr AuthoredRange LIFETIME{0.1f, 10.0f};
// The sign picks the side of the first swing, and the left flag given to Projectile::Init mirrors
// it.
constexpr AuthoredRange WAVE_AMPLITUDE{-25.0f, 25.0f};
constexpr AuthoredRange WAVE_FREQUENCY{0.01f, 10.0f};  // a divisor
constexpr AuthoredRange HOMING_POWER{0.0f, 100.0f};
constexpr AuthoredRange GRAVITY_POWER{0.0f, 10.0f};   // more pulls a marker past the shot in one step
constexpr AuthoredRange DISTANCE{0.0f, 20.0f};        // the playfield is 16 units tall
constexpr AuthoredRange MAX_SCALE_TIME{-1.0f, 5.0f};  // 0 or less: no grow-in
constexpr AuthoredRange COLLIDER_RADIUS{0.01f, 1.0f};
constexpr AuthoredRange TRAIL_TIME{0.01f, 2.0f};
constexpr AuthoredRange TRAIL_WIDTH{0.01f, 1.0f};

bool CheckStats(engine::AssetReader& r, const ProjectileStats& p) {
    return SPEED.Check(r, "Speed", p.Speed) && COOLDOWN.Check(r, "Cooldown", p.Cooldown) &&
           DAMAGE.Check(r, "Damage", p.Damage) && LIFETIME.Check(r, "lifetime", p.lifetime) &&
           SPIN_RANGE.Check(r, "rotationSpeed", p.rotationSpeed) &&
           WAVE_AMPLITUDE.Check(r, "waveAmplitude", p.waveAmplitude) &&
           WAVE_FREQUENCY.Check(r, "waveFrequency", p.waveFrequency) &&
           HOMING_POWER.Check(r, "homingPower", p.homingPower) &&
           DISTANCE.Check(r, "homingDistance", p.homingDistance) &&
           GRAVITY_POWER.Check(r, "gravityPower", p.gravityPower) &&
           DISTANCE.Check(r, "gravityDistance", p.gravityDistance) &&
           MAX_SCALE_TIME.Check(r, "maxScaleTime", p.maxScaleTime);
}

bool CheckLook(engine::AssetReader& r, const ProjectileTemplate& p) {
    return COLLIDER_RADIUS.Check(r, "colliderRadius", p.colliderRadius) &&
           COLOR_RANGE.Check(r, "trailColor", p.trailColor) &&
           TRAIL_TIME.Check(r, "trailTime", p.trailTime) && TRAIL_WIDTH.Check(r, "trailWidth", p.trailWidth);
}

bool Check(engine::AssetReader& r, const ProjectileTemplate& p) {
    if (!CheckStats(r, p) || !CheckLook(r, p)) return false;
    // The wave adds its sideways speed to the flight.
    if (!SPEED.Contains(p.Speed + std::fabs(p.waveAmplitude)))
        return r.Fail("Speed", "plus the size of waveAmplitude " + SPEED.Message());
    return true;
}

}  // namespace

bool ProjectileTemplate::Read(engine::AssetReader& reader, ProjectileTemplate& out) {
    if (!ReadStats(reader, out) || !ReadLook(reader, out) || !Check(reader, out)) return false;
    // There is one material per kind: Build hands this same one to the renderers of each copy, so
    // it must not be altered for the sake of a single shot.
    out.material = std::make_shared<engine::Material>();
    out.material->SetLit(false);  // bolts glow in their own colours
    return true;
}

void ProjectileTemplate::Build(const ProjectileTemplate& data, engine::GameObject& root) {
    root.SetTag(Projectile::TAG);
    root.SetLayer(GameLayers::PROJECTILE);
    auto& projectile = root.AddComponent<Projectile>();
    // Copies only the ProjectileStats part of the template.
    projectile.Stats = data;

    // Projectile holds plain pointers to parts of its own object. Its pivot and trail stay null
    // when the template has none, and it tests for that before use.
    projectile.rb = &root.AddComponent<engine::Rigidbody>();
    projectile.projCollider = &TriggerDisc::Add(root, data.colliderRadius);

    root.AddComponent<engine::MeshRenderer>(data.mesh, data.material);
    if (data.pivotMesh) {
        // A separate child takes the spin, leaving alone the root's axes, which set the directions
        // of flight and weave.
        engine::GameObject& pivot = engine::GameObject::Create("pivot", &root.transform());
        pivot.AddComponent<engine::MeshRenderer>(data.pivotMesh, data.material);
        projectile.pivot = &pivot.transform();
    }
    // A trailColor with zero alpha means no trail component at all.
    if (data.trailColor.a > 0.0f) {
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        projectile.trail = &trail;
        trail.SetTime(data.trailTime);
        trail.SetStartWidth(data.trailWidth);
        trail.SetEndWidth(0.0f);
        trail.SetStartColor(data.trailColor);
        // Only the alpha drops to 0 along the trail; keeping the same red, green and blue stops
        // the colour from shifting as it fades.
        trail.SetEndColor(glm::vec4(glm::vec3(data.trailColor), 0.0f));
    }
}

}  // namespace game
