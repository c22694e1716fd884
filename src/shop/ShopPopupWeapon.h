#pragma once
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Popup.h"
#include "game/ResourcesManager.h"

namespace game {
class GameManager;
}

namespace shop {

// The detail popup of a weapon: picture, name, description, price, three stat bars and the cannon
// count, with the buy button while the weapon is not owned and the two slot buttons once it is.
class ShopPopupWeapon final : public game::Popup {
public:
    // What fills a bar, from the weapon's projectile: Damage / cannons / 20, Speed / 10 and
    // 1 / (Cooldown x 10).
    static constexpr float DAMAGE_PER_CANNON_FULL = 20.0f;
    static constexpr float SPEED_FULL = 10.0f;
    static constexpr float FIRE_RATE_SCALE = 10.0f;

    // Scene references.
    void SetIcon(engine::Image* image) { icon = image; }
    void SetTitle(engine::Text* text) { title = text; }
    void SetDescription(engine::Text* text) { description = text; }
    void SetDmgFill(engine::Image* bar) { dmgFill = bar; }
    void SetSpeedFill(engine::Image* bar) { speedFill = bar; }
    void SetFireRateFill(engine::Image* bar) { fireRateFill = bar; }
    void SetCannonsCount(engine::Text* text) { cannonsCount = text; }
    void SetSelectButtonA(engine::Button* button) { selectButtonA = button; }
    void SetSelectButtonB(engine::Button* button) { selectButtonB = button; }
    void SetBuyButton(engine::Button* button) { buyButton = button; }
    void SetPriceText(engine::Text* text) { priceText = text; }

    // Shows `weapon`; runs on every opening and after a purchase.
    void Init(const game::ResourcesManager::WeaponEntry& weapon);
    // The buy button: pays, records the weapon as owned and shows the slot buttons.
    void Buy();
    // The slot buttons: the current profile carries this weapon in slot A or B from now on.
    void SelectWeaponA();
    void SelectWeaponB();

private:
    void Select(void (game::GameManager::*assign)(std::string_view));

    const game::ResourcesManager::WeaponEntry* _weapon = nullptr;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> description;
    engine::Handle<engine::Image> dmgFill;
    engine::Handle<engine::Image> speedFill;
    engine::Handle<engine::Image> fireRateFill;
    engine::Handle<engine::Text> cannonsCount;
    engine::Handle<engine::Button> selectButtonA;
    engine::Handle<engine::Button> selectButtonB;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> priceText;
};

}  // namespace shop
