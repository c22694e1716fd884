#pragma once
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ResourcesManager.h"
#include "shop/ShopItem.h"

namespace shop {

// The tile of one weapon: its marker names the slot ("A" or "B") the current profile carries it
// in, and while not owned it shows its locked text instead of its icon.
class ShopItemWeapon final : public ShopItem {
public:
    // Scene references.
    void SetWeapon(const game::ResourcesManager::WeaponEntry* entry) { weapon = entry; }
    void SetSelectedText(engine::Text* text) { selectedText = text; }
    void SetLockedText(engine::Text* text) { lockedText = text; }

    void Init() override;
    void OnClick() override;
    void UpdateItem() override;
    std::string_view ItemName() const override;

private:
    const game::ResourcesManager::WeaponEntry* weapon = nullptr;
    engine::Handle<engine::Text> selectedText;
    engine::Handle<engine::Text> lockedText;
};

}  // namespace shop
