/*
 * Carries the display and purchase steps common to both detail popups. A derived Init calls
 * ShowEntry, which remembers the entry and fills the widgets; Buy then works on that remembered
 * entry, so it does nothing before the first showing.
 */
#include "shop/ShopEntryPopup.h"

#include <string>

#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"
#include "shop/ShopOffer.h"

namespace shop {

template <class Entry>
void ShopEntryPopup<Entry>::Buy() {
    if (!shown) return;
    const ShopOffer offer = ShopOffer::Of(*shown);
    // A refused purchase leaves the tiles and the popup as they were.
    if (!Purchase(offer.ItemName, offer.Price, ShopOffer::Owned(*shown))) return;
    RefreshAllItems();
    // Goes through the derived Init, so its own bars and select buttons are recomputed too.
    Init(*shown);
    if (ShopMenu* menu = ShopMenu::Instance()) menu->PlayBought(offer.ItemName);
}

template <class Entry>
bool ShopEntryPopup<Entry>::ShowEntry(const Entry& entry) {
    // Keeps the address, not a copy, so the entry must outlive its use here.
    shown = &entry;
    const ShopOffer offer = ShopOffer::Of(entry);
    const bool owned = ShopOffer::Owned(entry);
    if (engine::Image* image = icon.Get()) image->SetSprite(ItemIcon(offer.IconSprite, offer.ItemName));
    SetText(title, offer.ItemName);
    SetText(description, offer.Description);
    SetText(priceText, std::to_string(offer.Price));
    ShowButton(buyButton, !owned, CanAfford(offer.Price));
    return owned;
}

template class ShopEntryPopup<game::ResourcesManager::ShipEntry>;
template class ShopEntryPopup<game::ResourcesManager::WeaponEntry>;

}  // namespace shop
