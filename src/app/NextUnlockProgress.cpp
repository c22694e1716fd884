/*
 * Finds the lowest price among the ships and weapons not yet owned and sets the player's gold
 * against it on the bar, or shows the bar as maxed when everything is owned.
 */
#include "app/NextUnlockProgress.h"

#include <algorithm>
#include <limits>

#include "game/GameManager.h"
#include "game/ResourcesManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "offers/ProgressBarHandler.h"

namespace app {

namespace {

// Means that nothing is left to buy. As the largest int it also loses every std::min, so the first
// unowned item's price replaces it.
constexpr int NONE = std::numeric_limits<int>::max();

int CheapestNotOwned(const game::ResourcesManager& catalogue) {
    int cheapest = NONE;
    for (const auto* ship : catalogue.Ships)
        if (!game::GameManager::AlreadyBoughtShip(*ship)) cheapest = std::min(cheapest, ship->Data().price);
    for (const auto* weapon : catalogue.Weapons)
        if (!game::GameManager::AlreadyBoughtWeapon(*weapon))
            cheapest = std::min(cheapest, weapon->Data().Price);
    return cheapest;
}

}  // namespace

void NextUnlockProgress::Refresh() const {
    offers::ProgressBarHandler* bar = Bar.Get();
    const game::GameManager* manager = game::GameManager::Instance();
    const game::ResourcesManager* catalogue = game::ResourcesManager::Instance();
    // Without the bar or either manager, the bar keeps what it showed.
    if (!bar || !manager || !catalogue) return;
    const int price = CheapestNotOwned(*catalogue);
    if (price == NONE)
        bar->SetMaxed(ALL_OWNED_TEXT);
    else
        bar->Set(manager->Gold(), price);
}

}  // namespace app
