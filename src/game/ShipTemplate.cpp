/*
 * Loads ship data files and turns them into ship objects. Read takes in the fields, checks their
 * ranges and only then makes the hull material. Build later assembles the object tree from that
 * data and fills in the pointers Ship keeps to its own parts. Build has no checks of its own, so
 * it relies on the limits Read has enforced.
 */
#include "game/ShipTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetReader.h"
#include "game/AuthoredRange.h"
#include "game/GameLayers.h"
#include "game/MeshField.h"
#include "game/ProjectileArea.h"
#include "game/Ship.h"
#include "game/TriggerDisc.h"

namespace game {

namespace {

const glm::vec4 HIT_FLASH_EMISSION{1.0f, 0.0f, 0.0f, 1.0f};

// The calls are chained with &&, so the first field that fails ends the reading. Optional fields
// fall back to a default-constructed template, which keeps the defaults in one place, the member
// initialisers: a file without areaRadius gets 1.6.
bool ReadAuthored(engine::AssetReader& r, ShipTemplate& out) {
    const ShipTemplate d;
    return r.Required("displayName", out.displayName) && r.Required("description", out.description) &&
           r.Required("icon", out.icon) && r.Required("hp", out.hp) && r.Required("speed", out.speed) &&
           r.Required("dmgMult", out.dmgMult) && r.Required("price", out.price) &&
           r.Required("explosion", out.explosion) && r.Optional("maxPosX", out.maxPosX, d.maxPosX) &&
           r.Optional("maxPosY", out.maxPosY, d.maxPosY) &&
           r.Optional("hitboxRadius", out.hitboxRadius, d.hitboxRadius) &&
           MeshField::Read(r, "mesh", out.mesh, true) &&
           r.Optional("areaRadius", out.areaRadius, d.areaRadius) &&
           r.Optional("hitboxColor", out.hitboxColor, d.hitboxColor);
}

// What the game can play; the shipped ships sit well inside.
constexpr AuthoredRange HP{1.0f, 10000.0f};
constexpr AuthoredRange SPEED{0.1f, ShipTemplate::MAX_SPEED};
constexpr AuthoredRange DMG_MULT{0.1f, 10.0f};
constexpr AuthoredRange MAX_POS_X{0.1f, 2.5f};  // the markers stop at x = 2.5
// Random targets are drawn with y from 1.5 to maxPosY - 1; the markers stop at y = 5.5.
constexpr AuthoredRange MAX_POS_Y{2.5f, 6.5f};
constexpr AuthoredRange HITBOX_RADIUS{0.05f, 1.0f};
constexpr AuthoredRange AREA_RADIUS{0.1f, 5.0f};

bool Check(engine::AssetReader& r, const ShipTemplate& s) {
    if (s.displayName.empty()) return r.Fail("displayName", "must not be empty");
    if (!(HP.Check(r, "hp", s.hp) && SPEED.Check(r, "speed", s.speed) &&
          DMG_MULT.Check(r, "dmgMult", s.dmgMult) && PRICE_RANGE.Check(r, "price", s.price) &&
          MAX_POS_X.Check(r, "maxPosX", s.maxPosX) && MAX_POS_Y.Check(r, "maxPosY", s.maxPosY) &&
          HITBOX_RADIUS.Check(r, "hitboxRadius", s.hitboxRadius) &&
          AREA_RADIUS.Check(r, "areaRadius", s.areaRadius) &&
          COLOR_RANGE.Check(r, "hitboxColor", s.hitboxColor)))
        return false;
    // Both radii can pass their own ranges and still clash, as a hitboxRadius of 0.5 and an
    // areaRadius of 0.3 do, so the pair is compared too. Equal radii are refused as well.
    if (s.areaRadius <= s.hitboxRadius) return r.Fail("areaRadius", "must be larger than hitboxRadius");
    return true;
}

engine::GameObject& AddHitbox(const ShipTemplate& data, engine::GameObject& root) {
    // A unit-diameter disc, so the marker's scale is the collider's diameter.
    static const auto DISC = std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f, 3, 12));
    engine::GameObject& hitbox = engine::GameObject::Create("hitbox", &root.transform());
    // With a hitboxRadius of 0.2 the scale is 0.4, and the mesh radius of 0.5 times 0.4 is 0.2
    // again, so the marker matches the trigger that Build adds to the root.
    hitbox.transform().SetLocalScale(glm::vec3(2.0f * data.hitboxRadius));
    // Each marker gets a material of its own, unlike the hull's shared one, so recolouring one
    // leaves other ships alone.
    auto material = std::make_shared<engine::Material>(data.hitboxColor);
    material->SetLit(false);
    hitbox.AddComponent<engine::MeshRenderer>(DISC, std::move(material));
    return hitbox;
}

}  // namespace

bool ShipTemplate::Read(engine::AssetReader& reader, ShipTemplate& out) {
    if (!ReadAuthored(reader, out) || !Check(reader, out)) return false;
    // Made after the checks, so a rejected file never gets a material.
    out.material = std::make_shared<engine::Material>();
    out.material->SetEmissionColor(HIT_FLASH_EMISSION);
    return true;
}

void ShipTemplate::Build(const ShipTemplate& data, engine::GameObject& root) {
    root.SetTag(Ship::TAG);  // the hit collider's object
    root.SetLayer(GameLayers::SHIP);
    auto& ship = root.AddComponent<Ship>();
    // Assigning a ShipTemplate to a ShipStats copies the base part only. The mesh, material,
    // areaRadius and hitboxColor stay behind in the template, so the steps below take them from
    // data.
    ship.Stats = data;
    ship.rb = &root.AddComponent<engine::Rigidbody>();
    ship.sphereCollider = &TriggerDisc::Add(root, data.hitboxRadius);

    engine::GameObject& hull = engine::GameObject::Create("Hull", &root.transform());
    ship.mesh = &hull.AddComponent<engine::MeshRenderer>(data.mesh, data.material);
    ship.hitbox = &AddHitbox(data, root);
    ship.projArea = &ProjectileArea::Create(ship, data.areaRadius, false);
}

}  // namespace game
