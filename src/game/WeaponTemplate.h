#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Template.h"
#include "game/CannonPlacement.h"
#include "game/ProjectileTemplate.h"

namespace game {

// The authored values of one weapon; the catalogue and the shop read them without instancing
// (DisplayName, Price, Icon, CannonCount(), projPrefab->Data().Damage...). Build makes the weapon
// object with its cannons as child transforms.
// File: Weapons/00_Pulse.json, {"type": "WeaponTemplate", "DisplayName": "Pulse", ...,
// "projPrefab": "Projectiles/00_Bolt", "leftCannons": [{"position": [-0.3, 0, 0.4]}], ...}.
struct WeaponTemplate {
    static constexpr std::string_view KIND = "WeaponTemplate";

    std::string Icon;  // sprite name, e.g. "Weapons/Icons/00_Pulse"
    std::string DisplayName;
    std::string Description;
    const engine::Template<ProjectileTemplate>* projPrefab = nullptr;
    int Price = 0;
    std::vector<CannonPlacement> leftCannons;
    std::vector<CannonPlacement> rightCannons;
    bool VerticalShoot = false;
    float rotationSpeed = 0.0f;
    std::shared_ptr<const engine::Mesh> mesh;  // optional gun pod drawn on the weapon object
    // Shared by every instance; made when the file loads.
    std::shared_ptr<engine::Material> material;

    int CannonCount() const { return static_cast<int>(leftCannons.size() + rightCannons.size()); }

    static bool Read(engine::AssetReader& reader, WeaponTemplate& out);
    static void Build(const WeaponTemplate& data, engine::GameObject& root);
};

}  // namespace game
