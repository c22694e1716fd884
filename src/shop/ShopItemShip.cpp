#include "shop/ShopItemShip.h"

#include "game/GameManager.h"
#include "game/ShipTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"

namespace shop {

void ShopItemShip::Init() {
    if (!ship) return;
    const game::ShipTemplate& data = ship->Data();
    if (engine::Image* image = icon.Get()) image->SetSprite(ItemIcon(data.icon, data.displayName));
    SetText(priceTxt, game::GameManager::IntToText(data.price));
}

void ShopItemShip::OnClick() {
    if (ShopMenu* menu = ShopMenu::Instance(); menu && ship) menu->OpenPopupShip(*ship);
}

void ShopItemShip::UpdateItem() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!ship || !manager) return;
    const game::ShipTemplate& data = ship->Data();
    if (engine::Image* marker = selectedIcon.Get())
        marker->gameObject().SetActive(manager->SelectedShip() == data.displayName);
    SetLock(!game::GameManager::AlreadyBoughtShip(*ship), data.price);
}

std::string_view ShopItemShip::ItemName() const {
    return ship ? std::string_view(ship->Data().displayName) : std::string_view();
}

}  // namespace shop
