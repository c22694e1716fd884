#include "shop/ShopPopupShip.h"

#include <string>

#include "game/GameManager.h"
#include "game/ShipTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"

namespace shop {

void ShopPopupShip::Init(const game::ResourcesManager::ShipEntry& ship) {
    _ship = &ship;
    const game::ShipTemplate& data = ship.Data();
    const bool owned = game::GameManager::AlreadyBoughtShip(ship);
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(ItemIcon(data.icon, data.displayName));
        image->SetColor(owned ? OWNED_ICON_COLOR : LOCKED_ICON_COLOR);
    }
    SetText(title, data.displayName);
    SetText(description, data.description);
    SetText(priceText, std::to_string(data.price));
    SetFill(hpFill, data.hp / HP_FULL);
    SetFill(speedFill, (data.speed - SPEED_EMPTY) / SPEED_RANGE);
    SetFill(dmgFill, (data.dmgMult - DMG_MULT_EMPTY) / DMG_MULT_RANGE);
    SetFill(hitboxFill, (data.hitboxRadius - HITBOX_EMPTY) / HITBOX_RANGE);
    ShowButton(buyButton, !owned, CanAfford(data.price));
    const game::GameManager* manager = game::GameManager::Instance();
    ShowButton(selectButton, owned, manager && manager->SelectedShip() != data.displayName);
}

void ShopPopupShip::Buy() {
    if (!_ship) return;
    const game::ShipTemplate& data = _ship->Data();
    if (!Purchase(data.displayName, data.price, game::GameManager::AlreadyBoughtShip(*_ship))) return;
    RefreshAllItems();
    Init(*_ship);
    if (ShopMenu* menu = ShopMenu::Instance()) menu->PlayBought(data.displayName);
}

void ShopPopupShip::SelectShip() {
    game::GameManager* manager = game::GameManager::Instance();
    if (!_ship || !manager) return;
    manager->SetSelectedShip(_ship->Data().displayName);
    RefreshAllItems();
    Open(false);
}

}  // namespace shop
