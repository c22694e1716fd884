/*
 * Brings ship and weapon entries into one shape, so the popup template can treat both alike
 * although their fields are spelled differently. The overload is chosen by the entry's type.
 */
#include "shop/ShopOffer.h"

#include "game/GameManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"

namespace shop {

// The offer borrows its strings, so use it while the entry's data is alive and unchanged.
ShopOffer ShopOffer::Of(const game::ResourcesManager::ShipEntry& ship) {
    const game::ShipTemplate& data = ship.Data();
    return {.IconSprite = data.icon,
            .ItemName = data.displayName,
            .Description = data.description,
            .Price = data.price};
}

ShopOffer ShopOffer::Of(const game::ResourcesManager::WeaponEntry& weapon) {
    const game::WeaponTemplate& data = weapon.Data();
    return {.IconSprite = data.Icon,
            .ItemName = data.DisplayName,
            .Description = data.Description,
            .Price = data.Price};
}

// Asked afresh on each call, so a result taken before a purchase must not be reused after it.
bool ShopOffer::Owned(const game::ResourcesManager::ShipEntry& ship) {
    return game::GameManager::AlreadyBoughtShip(ship);
}

bool ShopOffer::Owned(const game::ResourcesManager::WeaponEntry& weapon) {
    return game::GameManager::AlreadyBoughtWeapon(weapon);
}

}  // namespace shop
