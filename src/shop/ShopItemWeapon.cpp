/*
 * Refreshes a weapon tile from the manager's two slot selections and the ownership record. SetLock
 * does the shared part, and the weapon's own icon and locked text are switched afterwards.
 */
#include "shop/ShopItemWeapon.h"

#include "game/GameManager.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"

namespace shop {

void ShopItemWeapon::UpdateItem() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (!entry || !manager) return;
    const game::WeaponTemplate& data = entry->Data();
    const bool slotA = manager->SelectedWeaponA() == data.DisplayName;
    const bool slotB = manager->SelectedWeaponB() == data.DisplayName;
    if (engine::Image* marker = selectedIcon.Get()) marker->gameObject().SetActive(slotA || slotB);
    // Written while the marker is hidden too; a weapon in both slots reads "A".
    SetText(selectedText, slotA ? "A" : "B");
    const bool owned = game::GameManager::AlreadyBoughtWeapon(*entry);
    SetLock(!owned, data.Price);
    // SetLock has only coloured the icon; disabling it hides the silhouette, and the locked text
    // takes its place.
    if (engine::Image* image = icon.Get()) image->SetEnabled(owned);
    if (engine::Text* label = lockedText.Get()) label->SetEnabled(!owned);
}

}  // namespace shop
