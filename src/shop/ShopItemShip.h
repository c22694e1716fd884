#pragma once
#include <string_view>

#include "game/ResourcesManager.h"
#include "shop/ShopItem.h"

namespace shop {

// The tile of one ship: its marker shows while the current profile flies it.
class ShopItemShip final : public ShopItem {
public:
    // Scene reference: the catalogue entry this tile sells.
    void SetShip(const game::ResourcesManager::ShipEntry* entry) { ship = entry; }

    void Init() override;
    void OnClick() override;
    void UpdateItem() override;
    std::string_view ItemName() const override;

private:
    const game::ResourcesManager::ShipEntry* ship = nullptr;
};

}  // namespace shop
