#pragma once
#include <string_view>

#include "ui/ScrollMenuType.h"

namespace engine {
class GameObject;
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace game {
class ResourcesManager;
}  // namespace game

namespace shop {
class ShopMenu;
class ShopPopupShip;
class ShopPopupWeapon;
}  // namespace shop

namespace app {

// Lays out the gold shop and wires its components: a full-screen screen for the navigation bar's
// shop slot with the active profile's name and a scrolling list of a "Ships" and a "Weapons" block,
// one tile per catalogue item in catalogue order, and the two detail popups on a canvas of their
// own above the navigation bar, so an open popup holds every tap until it is closed.
class ShopScreenBuilder {
public:
    // Registers a screen with the navigation bar (the scene's own function for every screen).
    using RegisterScreen = void (*)(engine::GameObject& screen, ui::ScrollMenuType type);

    // What the scene wires further: the popups belong in GameManager's popup list.
    struct Parts {
        shop::ShopMenu& Menu;
        shop::ShopPopupShip& PopupShip;
        shop::ShopPopupWeapon& PopupWeapon;
    };

    // Above the game's canvas (0), below the ad screens.
    static constexpr int POPUP_SORT_ORDER = 10;
    // The pictures made for the shop, by their names in the sprite library.
    static constexpr std::string_view FRAME_LOCKED_SPRITE = "Shop/FrameLocked";
    static constexpr std::string_view FRAME_UNLOCKED_SPRITE = "Shop/FrameUnlocked";
    static constexpr std::string_view PRICE_BACKGROUND_SPRITE = "Shop/PriceBackground";
    static constexpr std::string_view MISSING_ICON_SPRITE = "Shop/MissingIcon";

    // `screens`: where the navigation screens live. The tiles cover `catalogue`'s lists as they are
    // now, so load the catalogue first. `sprites` makes the pictures and finds the item icons; null
    // (no renderer) leaves every picture empty.
    static Parts Build(engine::Transform& screens, const game::ResourcesManager& catalogue,
                       engine::SpriteLibrary* sprites, RegisterScreen registerScreen);
};

}  // namespace app
