#pragma once
#include <string>

#include "engine/resources/Template.h"
#include "game/ProjectileTemplate.h"

namespace game {

// The authored values of one weapon that its instances keep, read from its WeaponTemplate file;
// every weapon of that kind carries a copy.
struct WeaponStats {
    std::string Icon;  // sprite name, e.g. "Weapons/Icons/00_Pulse"
    std::string DisplayName;
    std::string Description;
    const engine::Template<ProjectileTemplate>* projPrefab = nullptr;
    int Price = 0;
    bool VerticalShoot = false;
    float rotationSpeed = 0.0f;
};

}  // namespace game
