#include "shop/ShopItemWeapon.h"

#include "game/GameManager.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"

namespace shop {

void ShopItemWeapon::Init() {
    if (!weapon) return;
    const game::WeaponTemplate& data = weapon->Data();
    if (engine::Image* image = icon.Get()) image->SetSprite(ItemIcon(data.Icon, data.DisplayName));
    SetText(priceTxt, game::GameManager::IntToText(data.Price));
}

void ShopItemWeapon::OnClick() {
    if (ShopMenu* menu = ShopMenu::Instance(); menu && weapon) menu->OpenPopupWeapon(*weapon);
}

void ShopItemWeapon::UpdateItem() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!weapon || !manager) return;
    const game::WeaponTemplate& data = weapon->Data();
    const bool slotA = manager->SelectedWeaponA() == data.DisplayName;
    const bool slotB = manager->SelectedWeaponB() == data.DisplayName;
    if (engine::Image* marker = selectedIcon.Get()) marker->gameObject().SetActive(slotA || slotB);
    // Written while the marker is hidden too; a weapon in both slots reads "A".
    SetText(selectedText, slotA ? "A" : "B");
    const bool owned = game::GameManager::AlreadyBoughtWeapon(*weapon);
    SetLock(!owned, data.Price);
    if (engine::Image* image = icon.Get()) image->SetEnabled(owned);
    if (engine::Text* label = lockedText.Get()) label->SetEnabled(!owned);
}

std::string_view ShopItemWeapon::ItemName() const {
    return weapon ? std::string_view(weapon->Data().DisplayName) : std::string_view();
}

}  // namespace shop
