#include "shop/ShopMenu.h"

#include "engine/core/GameObject.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopItem.h"
#include "shop/ShopPopupShip.h"
#include "shop/ShopPopupWeapon.h"

namespace shop {

namespace {

template <class Popup, class Entry>
void OpenEntryPopup(const engine::Handle<Popup>& handle, const Entry& entry) {
    PlayLightHaptic();
    Popup* popup = handle.Get();
    if (!popup) return;
    popup->Open(true);
    popup->Init(entry);
}

}  // namespace

void ShopMenu::SetPopupShip(ShopPopupShip* popup) {
    popupShip = popup;
}

void ShopMenu::SetPopupWeapon(ShopPopupWeapon* popup) {
    popupWeapon = popup;
}

void ShopMenu::Awake() {
    RegisterInstance(*this);
}

// The first enabling comes before Start has filled the list and refreshes nothing.
void ShopMenu::OnEnable() {
    UpdateAllItems();
}

void ShopMenu::Start() {
    if (Instance() != this) return;  // a duplicate on its way out
    // Depth first in hierarchy order, hidden tiles included.
    for (ShopItem* item : gameObject().GetComponentsInChildren<ShopItem>(true)) _items.emplace_back(*item);
    for (const engine::Handle<ShopItem>& item : _items)
        if (ShopItem* tile = item.Get()) tile->Init();
    UpdateAllItems();
}

// After every Update, so a popup opened or closed this frame is taken into account before drawing.
void ShopMenu::LateUpdate() {
    engine::CanvasGroup* list = _coveredList.Get();
    if (!list) return;
    const ShopPopupShip* ship = popupShip.Get();
    const ShopPopupWeapon* weapon = popupWeapon.Get();
    const bool covered = (ship && ship->IsOpen()) || (weapon && weapon->IsOpen());
    list->SetAlpha(covered ? 0.0f : 1.0f);
}

void ShopMenu::UpdateAllItems() {
    for (const engine::Handle<ShopItem>& item : _items)
        if (ShopItem* tile = item.Get()) tile->UpdateItem();
}

void ShopMenu::OpenPopup(const game::ResourcesManager::ShipEntry& ship) {
    OpenEntryPopup(popupShip, ship);
}

void ShopMenu::OpenPopup(const game::ResourcesManager::WeaponEntry& weapon) {
    OpenEntryPopup(popupWeapon, weapon);
}

void ShopMenu::PlayBought(std::string_view itemName) {
    for (const engine::Handle<ShopItem>& item : _items)
        if (ShopItem* tile = item.Get(); tile && tile->ItemName() == itemName) tile->PlayBought();
}

}  // namespace shop
