#pragma once
#include <string_view>

#include "game/ResourcesManager.h"
#include "shop/ShopItem.h"

namespace shop {

// The tile of one catalogue entry, a ship or a weapon: shows the entry's icon and price and opens
// its detail popup when tapped. Built for the two entry kinds only.
template <class Entry>
class ShopEntryItem : public ShopItem {
public:
    // Scene reference: the catalogue entry this tile sells.
    void SetEntry(const Entry* sold) { entry = sold; }

    void Init() override;
    void OnClick() override;
    std::string_view ItemName() const override;

protected:
    const Entry* entry = nullptr;
};

extern template class ShopEntryItem<game::ResourcesManager::ShipEntry>;
extern template class ShopEntryItem<game::ResourcesManager::WeaponEntry>;

}  // namespace shop
