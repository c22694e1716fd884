#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/resources/Template.h"

namespace engine {
class Resources;
}

namespace game {

struct ShipTemplate;
struct WeaponTemplate;

// The catalogue: every ship and weapon template in authored order. Index 0 of each list is the
// starter item, and a display name is an item's identity everywhere (selections, ownership keys),
// so names must be unique across both lists.
class ResourcesManager final : public engine::Component, public engine::Singleton<ResourcesManager> {
public:
    using ShipEntry = engine::Template<ShipTemplate>;
    using WeaponEntry = engine::Template<WeaponTemplate>;

    // Files carry a numeric prefix, so folder order is catalogue order.
    static constexpr std::string_view SHIPS_FOLDER = "Ships";
    static constexpr std::string_view WEAPONS_FOLDER = "Weapons";

    // Authored lists; when the scene leaves both empty they are loaded from the folders above.
    std::vector<const ShipEntry*> Ships;
    std::vector<const WeaponEntry*> Weapons;

    // First weapon whose display name equals `name` exactly; null for no match or an empty name.
    const WeaponEntry* FindWeapon(std::string_view name) const;

    // Fills both lists from the resources folders (replacing what they hold) and checks them.
    void LoadFromFolders(engine::Resources& resources);
    // Leaves out entries whose display name repeats an earlier one or is a reserved preference key,
    // one error line each, and records whether the catalogue can start a game.
    void Validate();

    // The game needs at least one ship and one weapon: the starter items.
    bool IsUsable() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

protected:
    void Awake() override;

private:
    std::string _error;
    bool _loaded = false;  // by LoadFromFolders, which checks the lists itself
};

}  // namespace game
