#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popup.h"
#include "game/ResourcesManager.h"

namespace shop {

// The detail popup of a ship: picture, name, description, price and four stat bars, with the buy
// button while the ship is not owned and the select button once it is.
class ShopPopupShip final : public game::Popup {
public:
    // What fills a bar: hp / 150, (speed - 1) / 7, (dmgMult - 0.5) / 0.8, (hitboxRadius - 0.1) / 0.15.
    static constexpr float HP_FULL = 150.0f;
    static constexpr float SPEED_EMPTY = 1.0f;
    static constexpr float SPEED_RANGE = 7.0f;
    static constexpr float DMG_MULT_EMPTY = 0.5f;
    static constexpr float DMG_MULT_RANGE = 0.8f;
    static constexpr float HITBOX_EMPTY = 0.1f;
    static constexpr float HITBOX_RANGE = 0.15f;

    // Scene references.
    void SetIcon(engine::Image* image) { icon = image; }
    void SetTitle(engine::Text* text) { title = text; }
    void SetDescription(engine::Text* text) { description = text; }
    void SetHpFill(engine::Image* bar) { hpFill = bar; }
    void SetSpeedFill(engine::Image* bar) { speedFill = bar; }
    void SetDmgFill(engine::Image* bar) { dmgFill = bar; }
    void SetHitboxFill(engine::Image* bar) { hitboxFill = bar; }
    void SetSelectButton(engine::Button* button) { selectButton = button; }
    void SetBuyButton(engine::Button* button) { buyButton = button; }
    void SetPriceText(engine::Text* text) { priceText = text; }

    // Shows `ship`; runs on every opening and after a purchase.
    void Init(const game::ResourcesManager::ShipEntry& ship);
    // The buy button: pays, records the ship as owned and shows the select button.
    void Buy();
    // The select button: the current profile flies this ship from now on.
    void SelectShip();

private:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Image> hpFill;
    engine::Handle<engine::Image> speedFill;
    engine::Handle<engine::Image> dmgFill;
    engine::Handle<engine::Image> hitboxFill;
    engine::Handle<engine::Button> selectButton;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> priceText;
    const game::ResourcesManager::ShipEntry* _ship = nullptr;
};

}  // namespace shop
