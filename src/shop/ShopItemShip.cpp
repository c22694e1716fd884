/*
 * Refreshes a ship tile by matching the manager's selected ship against the entry's display name,
 * then hands ownership and price to SetLock; without an entry or manager the tile stays unchanged.
 */
#include "shop/ShopItemShip.h"

#include "game/GameManager.h"
#include "game/ShipTemplate.h"

namespace shop {

void ShopItemShip::UpdateItem() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!entry || !manager) return;
    const game::ShipTemplate& data = entry->Data();
    if (engine::Image* marker = selectedIcon.Get())
        marker->gameObject().SetActive(manager->SelectedShip() == data.displayName);
    SetLock(!game::GameManager::AlreadyBoughtShip(*entry), data.price);
}

}  // namespace shop
