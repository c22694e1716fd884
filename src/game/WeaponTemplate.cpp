/*
 * Reads weapon data files and builds weapon objects from them. Read accepts a file only if its
 * fields parse and pass Check, and makes the shared material last. Build then copies the stats to
 * a Weapon component and creates one child transform per cannon placement, which the weapon later
 * fires from. Weapon divides its damage by the cannon count, so the lower limit enforced in Check
 * matters at run time.
 */
#include "game/WeaponTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetReader.h"
#include "game/AuthoredRange.h"
#include "game/MeshField.h"
#include "game/Weapon.h"

namespace game {

namespace {

// Creates the cannons in file order and names them by index, such as LeftCannon0 and LeftCannon1.
// Position and rotation are local to the weapon, so the cannons follow it when it turns.
void AddCannons(const std::vector<CannonPlacement>& placements, const char* prefix, engine::GameObject& root,
                std::vector<engine::Transform*>& out) {
    out.reserve(placements.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        engine::GameObject& cannon =
            engine::GameObject::Create(prefix + std::to_string(i), &root.transform());
        cannon.transform().SetLocalPosition(placements[i].position);
        cannon.transform().SetLocalEulerAngles(placements[i].rotation);
        out.push_back(&cannon.transform());
    }
}

// A salvo shares its damage among the cannons, so it needs one; every cannon is a shot per salvo.
constexpr AuthoredRange CANNON_COUNT{1.0f, 12.0f};

bool Check(engine::AssetReader& r, const WeaponTemplate& w) {
    if (w.DisplayName.empty()) return r.Fail("DisplayName", "must not be empty");
    if (!PRICE_RANGE.Check(r, "Price", w.Price) || !SPIN_RANGE.Check(r, "rotationSpeed", w.rotationSpeed))
        return false;
    // The limit applies to both lists together: no left and one right cannon passes, while seven
    // and six make 13 and fail. Either list may therefore be left out, but not both.
    if (!CANNON_COUNT.Contains(static_cast<float>(w.CannonCount())))
        return r.Fail("leftCannons", "with rightCannons, the cannon count " + CANNON_COUNT.Message());
    return true;
}

}  // namespace

bool WeaponTemplate::Read(engine::AssetReader& reader, WeaponTemplate& out) {
    if (!(reader.Required("DisplayName", out.DisplayName) &&
          reader.Required("Description", out.Description) && reader.Required("Icon", out.Icon) &&
          reader.Required("Price", out.Price) && reader.Required("projPrefab", out.projPrefab) &&
          reader.Optional("leftCannons", out.leftCannons, {}) &&
          reader.Optional("rightCannons", out.rightCannons, {}) &&
          reader.Optional("VerticalShoot", out.VerticalShoot, false) &&
          reader.Optional("rotationSpeed", out.rotationSpeed, 0.0f) &&
          MeshField::Read(reader, "mesh", out.mesh, false)))
        return false;
    if (!Check(reader, out)) return false;
    out.material = std::make_shared<engine::Material>();
    return true;
}

void WeaponTemplate::Build(const WeaponTemplate& data, engine::GameObject& root) {
    auto& weapon = root.AddComponent<Weapon>();
    // Copies the WeaponStats part only; the placements stay in the template and reach the weapon
    // as transforms through AddCannons.
    weapon.Stats = data;
    // Left and right stay separate lists because the weapon tells every projectile which side it
    // was fired from.
    AddCannons(data.leftCannons, "LeftCannon", root, weapon.leftCannons);
    AddCannons(data.rightCannons, "RightCannon", root, weapon.rightCannons);
    // The mesh is optional, and without one the weapon gets no renderer but still has its cannons.
    if (data.mesh) root.AddComponent<engine::MeshRenderer>(data.mesh, data.material);
}

}  // namespace game
