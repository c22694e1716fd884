/*
 * Fills a shop tile from its catalogue entry and forwards taps to the menu's popup. ShopOffer::Of
 * reduces either entry kind to the same fields, so one template serves both.
 */
#include "shop/ShopEntryItem.h"

#include "game/GameManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"
#include "shop/ShopOffer.h"

namespace shop {

template <class Entry>
void ShopEntryItem<Entry>::Init() {
    // Without an entry the tile keeps its authored look.
    if (!entry) return;
    const ShopOffer offer = ShopOffer::Of(*entry);
    if (engine::Image* image = icon.Get()) image->SetSprite(ItemIcon(offer.IconSprite, offer.ItemName));
    SetText(priceTxt, game::GameManager::IntToText(offer.Price));
}

template <class Entry>
void ShopEntryItem<Entry>::OnClick() {
    if (ShopMenu* menu = ShopMenu::Instance(); menu && entry) menu->OpenPopup(*entry);
}

template <class Entry>
std::string_view ShopEntryItem<Entry>::ItemName() const {
    return entry ? ShopOffer::Of(*entry).ItemName : std::string_view();
}

// The member bodies live in this source file, so another entry kind needs its own instantiation
// here to link.
template class ShopEntryItem<game::ResourcesManager::ShipEntry>;
template class ShopEntryItem<game::ResourcesManager::WeaponEntry>;

}  // namespace shop
