#pragma once

#include "game/ResourcesManager.h"
#include "shop/ShopEntryItem.h"

namespace shop {

// The tile of one ship: its marker shows while the current profile flies it.
class ShopItemShip final : public ShopEntryItem<game::ResourcesManager::ShipEntry> {
public:
    void UpdateItem() override;
};

}  // namespace shop
