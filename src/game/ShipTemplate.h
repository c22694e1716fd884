#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Template.h"
#include "game/ExplosionTemplate.h"

namespace game {

// The authored values of one ship; the catalogue, the menu and the shop read them without
// instancing (displayName, icon, hp, speed, dmgMult, price, hitboxRadius). Build makes the ship's
// object tree: body, hit collider tagged "Ship" of radius hitboxRadius, its marker scaled to
// 2 x hitboxRadius, the ProjectileArea zone, and the hull mesh.
// File: Ships/00_Sparrow.json, {"type": "ShipTemplate", "displayName": "Sparrow", ...}.
struct ShipTemplate {
    static constexpr std::string_view KIND = "ShipTemplate";
    static constexpr float MAX_SPEED = 20.0f;

    std::string displayName;
    std::string description;
    std::string icon;  // sprite name, e.g. "Ships/Icons/00_Sparrow"
    float hp = 100.0f;
    float speed = 4.0f;
    float dmgMult = 1.0f;
    int price = 0;
    const engine::Template<ExplosionTemplate>* explosion = nullptr;
    float maxPosX = 2.0f;
    float maxPosY = 4.5f;
    float hitboxRadius = 0.2f;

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
