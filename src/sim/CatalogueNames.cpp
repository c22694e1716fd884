/*
 * Copies ship and weapon names out of the game's catalogue, then answers name checks and the
 * best-weapons query from those copies. Load runs a short-lived engine to read the folders; the
 * queries afterwards need no engine.
 */
#include "sim/CatalogueNames.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "game/GameInfo.h"
#include "game/ResourcesManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "sim/Match.h"
#include "sim/QuietLog.h"

namespace sim {

CatalogueNames CatalogueNames::Load(const std::filesystem::path& prefsPath) {
    // Declared before the engine, so it also lasts through the engine's teardown.
    const QuietLog quiet;
    // The options carry a pointer to this clock, so it must outlive the engine.
    engine::ManualClock clock;
    engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
    options.PrefsPath = prefsPath;
    // Read into the matches' resources, so that workers fork with the catalogue read.
    options.ExternalResources = &Match::SharedResources();
    CatalogueNames names;
    {
        // The inner scope closes the engine before the store is removed, so a write made while
        // closing cannot leave a file behind.
        engine::Engine engine(options);
        // Awake loads the folders, as in the game.
        const auto& catalogue =
            engine::GameObject::Create("Catalogue").AddComponent<game::ResourcesManager>();
        for (const auto* ship : catalogue.Ships) names.Ships.push_back(ship->Data().displayName);
        for (const auto* weapon : catalogue.Weapons)
            names.Weapons.push_back({weapon->Data().DisplayName, weapon->Data().Price});
    }
    Match::RemoveStore(prefsPath);
    return names;
}

bool CatalogueNames::HasShip(const std::string& name) const {
    return std::find(Ships.begin(), Ships.end(), name) != Ships.end();
}

bool CatalogueNames::HasWeapon(const std::string& name) const {
    return std::any_of(Weapons.begin(), Weapons.end(), [&](const Weapon& w) { return w.Name == name; });
}

std::vector<std::string> CatalogueNames::BestWeapons() const {
    // Sorts a copy, because Weapons has to stay in catalogue order.
    std::vector<Weapon> sorted = Weapons;
    // Prices 100, 300, 300 give the second and third weapon, in that order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Weapon& a, const Weapon& b) { return a.Price > b.Price; });
    std::vector<std::string> best;
    // A catalogue of fewer than two weapons gives a shorter list.
    for (size_t i = 0; i < sorted.size() && i < 2; ++i) best.push_back(sorted[i].Name);
    return best;
}

}  // namespace sim
