#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ResourcesManager.h"
#include "shop/ShopEntryItem.h"

namespace shop {

// The tile of one weapon: its marker names the slot ("A" or "B") the current profile carries it
// in, and while not owned it shows its locked text instead of its icon.
class ShopItemWeapon final : public ShopEntryItem<game::ResourcesManager::WeaponEntry> {
public:
    // Scene references.
    void SetSelectedText(engine::Text* text) { selectedText = text; }
    void SetLockedText(engine::Text* text) { lockedText = text; }

    void UpdateItem() override;

private:
    engine::Handle<engine::Text> selectedText;
    engine::Handle<engine::Text> lockedText;
};

}  // namespace shop
