#pragma once
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResourcesManager.h"
#include "shop/ShopEntryPopup.h"

namespace game {
class GameManager;
}

namespace shop {

// The detail popup of a weapon: picture, name, description, price, three stat bars and the cannon
// count, with the buy button while the weapon is not owned and the two slot buttons once it is.
class ShopPopupWeapon final : public ShopEntryPopup<game::ResourcesManager::WeaponEntry> {
public:
    // What fills a bar, from the weapon's projectile: Damage / cannons / 20, Speed / 10 and
    // 1 / (Cooldown x 10).
    static constexpr float DAMAGE_PER_CANNON_FULL = 20.0f;
    static constexpr float SPEED_FULL = 10.0f;
    static constexpr float FIRE_RATE_SCALE = 10.0f;

    // Scene references.
    void SetDmgFill(engine::Image* bar) { dmgFill = bar; }
    void SetSpeedFill(engine::Image* bar) { speedFill = bar; }
    void SetFireRateFill(engine::Image* bar) { fireRateFill = bar; }
    void SetCannonsCount(engine::Text* text) { cannonsCount = text; }
    void SetSelectButtonA(engine::Button* button) { selectButtonA = button; }
    void SetSelectButtonB(engine::Button* button) { selectButtonB = button; }

    void Init(const game::ResourcesManager::WeaponEntry& weapon) override;
    // The slot buttons: the current profile carries this weapon in slot A or B from now on.
    void SelectWeaponA();
    void SelectWeaponB();

private:
    void Select(void (game::GameManager::*assign)(std::string_view));

    engine::Handle<engine::Image> dmgFill;
    engine::Handle<engine::Image> speedFill;
    engine::Handle<engine::Image> fireRateFill;
    engine::Handle<engine::Text> cannonsCount;
    engine::Handle<engine::Button> selectButtonA;
    engine::Handle<engine::Button> selectButtonB;
};

}  // namespace shop
