#pragma once
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/ProjectileStats.h"

namespace engine {
class AssetReader;
class GameObject;
}  // namespace engine

namespace game {

// The authored values of one kind of shot: its flight (the stats every projectile copies) and its
// look. The shop reads Damage, Speed and Cooldown straight from here; Build makes the object tree
// of one projectile (body, trigger collider tagged Projectile::TAG, optional spinning pivot, mesh,
// trail).
// File: Projectiles/00_Bolt.json, {"type": "ProjectileTemplate", "Speed": 6, ...}.
struct ProjectileTemplate : ProjectileStats {
    static constexpr std::string_view KIND = "ProjectileTemplate";
    // A body moves at most 2 units per physics step; stay well below that.
    static constexpr float MAX_SPEED = 50.0f;

    // Build-only: the visuals and the collider.
    float colliderRadius = 0.1f;
    std::shared_ptr<const engine::Mesh> mesh;
    // Drawn on the spinning pivot child; without one the projectile has no pivot.
    std::shared_ptr<const engine::Mesh> pivotMesh;
    glm::vec4 trailColor{0.0f};  // alpha 0: no trail
    float trailTime = 0.15f;
    float trailWidth = 0.08f;
    // Shared by every instance; made when the file loads.
    std::shared_ptr<engine::Material> material;

    static bool Read(engine::AssetReader& reader, ProjectileTemplate& out);
    static void Build(const ProjectileTemplate& data, engine::GameObject& root);
};

}  // namespace game
