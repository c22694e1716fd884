#include "game/ProjectileTemplate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/AssetReader.h"
#include "game/MeshField.h"
#include "game/Projectile.h"

namespace game {

namespace {

bool ReadBehaviour(engine::AssetReader& r, ProjectileTemplate& out) {
    const ProjectileTemplate d;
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

// Values the behaviour cannot live with: a division by zero, a shot faster than a physics step
// can carry, a salvo with no pause.
bool Check(engine::AssetReader& r, const ProjectileTemplate& p) {
    if (p.Speed <= 0.0f || p.Speed + std::fabs(p.waveAmplitude) > ProjectileTemplate::MAX_SPEED)
        return r.Fail("Speed", "must be above 0, and with waveAmplitude at most 50");
    if (p.Cooldown <= 0.0f) return r.Fail("Cooldown", "must be above 0");
    if (p.lifetime <= 0.0f) return r.Fail("lifetime", "must be above 0");
    if (p.waveAmplitude != 0.0f && p.waveFrequency <= 0.0f)
        return r.Fail("waveFrequency", "must be above 0 for a waving shot");
    if (p.colliderRadius <= 0.0f) return r.Fail("colliderRadius", "must be above 0");
    return true;
}

}  // namespace

bool ProjectileTemplate::Read(engine::AssetReader& reader, ProjectileTemplate& out) {
    if (!ReadBehaviour(reader, out) || !ReadLook(reader, out) || !Check(reader, out)) return false;
    out.material = std::make_shared<engine::Material>();
    out.material->SetLit(false);  // bolts glow in their own colours
    return true;
}

void ProjectileTemplate::Build(const ProjectileTemplate& data, engine::GameObject& root) {
    root.SetTag("Projectile");
    auto& projectile = root.AddComponent<Projectile>();
    projectile.Speed = data.Speed;
    projectile.Cooldown = data.Cooldown;
    projectile.Damage = data.Damage;
    projectile.lifetime = data.lifetime;
    projectile.rotationSpeed = data.rotationSpeed;
    projectile.waveAmplitude = data.waveAmplitude;
    projectile.waveFrequency = data.waveFrequency;
    projectile.homingPower = data.homingPower;
    projectile.homingDistance = data.homingDistance;
    projectile.gravityPower = data.gravityPower;
    projectile.gravityDistance = data.gravityDistance;
    projectile.maxScaleTime = data.maxScaleTime;

    projectile.rb = &root.AddComponent<engine::Rigidbody>();
    auto& collider = root.AddComponent<engine::CircleCollider>();
    collider.SetRadius(data.colliderRadius);
    collider.SetIsTrigger(true);
    projectile.projCollider = &collider;

    root.AddComponent<engine::MeshRenderer>(data.mesh, data.material);
    if (data.pivotMesh) {
        engine::GameObject& pivot = engine::GameObject::Create("pivot", &root.transform());
        pivot.AddComponent<engine::MeshRenderer>(data.pivotMesh, data.material);
        projectile.pivot = &pivot.transform();
    }
    if (data.trailColor.a > 0.0f) {
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.SetTime(data.trailTime);
        trail.SetStartWidth(data.trailWidth);
        trail.SetEndWidth(0.0f);
        trail.SetStartColor(data.trailColor);
        trail.SetEndColor(glm::vec4(glm::vec3(data.trailColor), 0.0f));
    }
}

}  // namespace game
