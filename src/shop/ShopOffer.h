#pragma once
#include <string_view>

#include "game/ResourcesManager.h"

namespace shop {

// What the shop shows and sells of one catalogue entry, the same for ships and weapons; the
// texts point into the entry's data.
struct ShopOffer {
    std::string_view IconSprite;
    std::string_view ItemName;
    std::string_view Description;
    int Price = 0;

    static ShopOffer Of(const game::ResourcesManager::ShipEntry& ship);
    static ShopOffer Of(const game::ResourcesManager::WeaponEntry& weapon);
    // Whether the player owns the entry, as the store says now.
    static bool Owned(const game::ResourcesManager::ShipEntry& ship);
    static bool Owned(const game::ResourcesManager::WeaponEntry& weapon);
};

}  // namespace shop
