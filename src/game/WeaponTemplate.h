#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/CannonPlacement.h"
#include "game/WeaponStats.h"

namespace game {

// The authored values of one weapon: its stats (which every weapon copies) and its cannons and
// look. The catalogue and the shop read them without instancing (DisplayName, Price, Icon,
// CannonCount(), projPrefab->Data().Damage...). Build makes the weapon object with its cannons as
// child transforms.
// File: Weapons/00_Pulse.json, {"type": "WeaponTemplate", "DisplayName": "Pulse", ...,
// "projPrefab": "Projectiles/00_Bolt", "leftCannons": [{"position": [-0.3, 0, 0.4]}], ...}.
struct WeaponTemplate : WeaponStats {
    static constexpr std::string_view KIND = "WeaponTemplate";

    // Build-only: each placement becomes a cannon transform of the weapon.
    std::vector<CannonPlacement> leftCannons;
    std::vector<CannonPlacement> rightCannons;
    std::shared_ptr<const engine::Mesh> mesh;  // optional gun pod drawn on the weapon object
    // Shared by every instance; made when the file loads.
    std::shared_ptr<engine::Material> material;

    int CannonCount() const { return static_cast<int>(leftCannons.size() + rightCannons.size()); }

    static bool Read(engine::AssetReader& reader, WeaponTemplate& out);
    static void Build(const WeaponTemplate& data, engine::GameObject& root);
};

}  // namespace game
