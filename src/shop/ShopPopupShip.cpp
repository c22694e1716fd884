/*
 * Fills the ship popup and handles its select button. Init lets the base show the shared parts,
 * then adds the bars and button; SelectShip acts on the entry that Init left in shown.
 */
#include "shop/ShopPopupShip.h"

#include "game/GameManager.h"
#include "game/ShipTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"

namespace shop {

void ShopPopupShip::Init(const game::ResourcesManager::ShipEntry& ship) {
    const bool owned = ShowEntry(ship);
    if (engine::Image* image = icon.Get()) image->SetColor(owned ? OWNED_ICON_COLOR : LOCKED_ICON_COLOR);
    const game::ShipTemplate& data = ship.Data();
    SetFill(hpFill, data.hp / HP_FULL);
    // A speed of 4.5 gives (4.5 - 1) / 7 = 0.5, half a bar.
    SetFill(speedFill, (data.speed - SPEED_EMPTY) / SPEED_RANGE);
    SetFill(dmgFill, (data.dmgMult - DMG_MULT_EMPTY) / DMG_MULT_RANGE);
    SetFill(hitboxFill, (data.hitboxRadius - HITBOX_EMPTY) / HITBOX_RANGE);
    const game::GameManager* manager = game::GameManager::Instance();
    ShowButton(selectButton, owned, manager && manager->SelectedShip() != data.displayName);
}

void ShopPopupShip::SelectShip() {
    game::GameManager* manager = game::GameManager::Instance();
    if (!shown || !manager) return;
    manager->SetSelectedShip(shown->Data().displayName);
    // The tiles read the selection back from the manager, so it is stored first.
    RefreshAllItems();
    Open(false);
}

}  // namespace shop
