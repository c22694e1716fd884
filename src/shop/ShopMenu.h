#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ResourcesManager.h"
#include "shop/ShopIcons.h"

namespace shop {

class ShopItem;
class ShopPopupShip;
class ShopPopupWeapon;

// The gold shop's screen: every ship and weapon as a tile under it, refreshed whenever the screen
// shows and after each purchase or selection; a tap on a tile opens the item's detail popup.
class ShopMenu final : public engine::Component, public engine::Singleton<ShopMenu> {
public:
    // Scene references.
    void SetPopupShip(ShopPopupShip* popup);
    void SetPopupWeapon(ShopPopupWeapon* popup);
    // The tile list that an open detail popup all but covers: it is not drawn meanwhile, which
    // saves most of the frame on a software renderer.
    void SetCoveredList(engine::CanvasGroup* list) { _coveredList = list; }
    // Where the tiles and popups find the items' pictures.
    void SetIcons(ShopIcons icons) { _icons = std::move(icons); }
    ShopIcons& Icons() { return _icons; }

    void UpdateAllItems();
    // The entry's detail popup, after a light haptic.
    void OpenPopup(const game::ResourcesManager::ShipEntry& ship);
    void OpenPopup(const game::ResourcesManager::WeaponEntry& weapon);
    // Purchase feedback: the tile selling `itemName` bumps.
    void PlayBought(std::string_view itemName);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Handle<ShopPopupShip> popupShip;
    engine::Handle<ShopPopupWeapon> popupWeapon;
    std::vector<engine::Handle<ShopItem>> _items;  // filled once, before the first frame
    ShopIcons _icons;
    engine::Handle<engine::CanvasGroup> _coveredList;
};

}  // namespace shop
