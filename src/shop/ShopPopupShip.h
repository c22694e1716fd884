#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ResourcesManager.h"
#include "shop/ShopEntryPopup.h"

namespace shop {

// The detail popup of a ship: picture, name, description, price and four stat bars, with the buy
// button while the ship is not owned and the select button once it is.
class ShopPopupShip final : public ShopEntryPopup<game::ResourcesManager::ShipEntry> {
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
    void SetHpFill(engine::Image* bar) { hpFill = bar; }
    void SetSpeedFill(engine::Image* bar) { speedFill = bar; }
    void SetDmgFill(engine::Image* bar) { dmgFill = bar; }
    void SetHitboxFill(engine::Image* bar) { hitboxFill = bar; }
    void SetSelectButton(engine::Button* button) { selectButton = button; }

    void Init(const game::ResourcesManager::ShipEntry& ship) override;
    // The select button: the current profile flies this ship from now on.
    void SelectShip();

private:
    engine::Handle<engine::Image> hpFill;
    engine::Handle<engine::Image> speedFill;
    engine::Handle<engine::Image> dmgFill;
    engine::Handle<engine::Image> hitboxFill;
    engine::Handle<engine::Button> selectButton;
};

}  // namespace shop
