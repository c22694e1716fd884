#pragma once
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/ShipStats.h"

namespace game {

// The authored values of one ship: its stats (which every ship copies) and its build-only look.
// The catalogue, the menu and the shop read them without instancing (displayName, icon, hp,
// speed, dmgMult, price, hitboxRadius). Build makes the ship's object tree: body, hit collider
// tagged Ship::TAG of radius hitboxRadius, its marker scaled to 2 x hitboxRadius, the
// ProjectileArea zone, and the hull mesh.
// File: Ships/00_Sparrow.json, {"type": "ShipTemplate", "displayName": "Sparrow", ...}.
struct ShipTemplate : ShipStats {
    static constexpr std::string_view KIND = "ShipTemplate";
    static constexpr float MAX_SPEED = 20.0f;

    // Build-only values.
    std::shared_ptr<const engine::Mesh> mesh;
    float areaRadius = 1.6f;  // the dodge zone around the ship
    glm::vec4 hitboxColor{1.0f, 1.0f, 1.0f, 0.35f};
    // Shared by every instance; made when the file loads.
    std::shared_ptr<engine::Material> material;

    static bool Read(engine::AssetReader& reader, ShipTemplate& out);
    static void Build(const ShipTemplate& data, engine::GameObject& root);
};

}  // namespace game
