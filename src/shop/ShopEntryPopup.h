#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popup.h"
#include "game/ResourcesManager.h"

namespace shop {

// What the detail popups of ships and weapons share: the entry's picture, name, description and
// price, and the buy button while the entry is not owned. Built for the two entry kinds only.
template <class Entry>
class ShopEntryPopup : public game::Popup {
public:
    // Scene references.
    void SetIcon(engine::Image* image) { icon = image; }
    void SetTitle(engine::Text* text) { title = text; }
    void SetDescription(engine::Text* text) { description = text; }
    void SetBuyButton(engine::Button* button) { buyButton = button; }
    void SetPriceText(engine::Text* text) { priceText = text; }

    // Shows `entry`; runs on every opening and after a purchase.
    virtual void Init(const Entry& entry) = 0;
    // The buy button: pays, records the entry as owned and shows it again.
    void Buy();

protected:
    // Shows what every entry has: its picture, texts and the buy button (affordable or not) while
    // it is not owned. Returns whether it is owned.
    bool ShowEntry(const Entry& entry);

    const Entry* shown = nullptr;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> priceText;
};

extern template class ShopEntryPopup<game::ResourcesManager::ShipEntry>;
extern template class ShopEntryPopup<game::ResourcesManager::WeaponEntry>;

}  // namespace shop
