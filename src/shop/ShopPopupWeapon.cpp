#include "shop/ShopPopupWeapon.h"

#include <string>

#include "game/GameManager.h"
#include "game/ProjectileTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopActions.h"
#include "shop/ShopMenu.h"

namespace shop {

namespace {

// Damage per cannon; a weapon without cannons fires nothing, and without a projectile every bar
// is empty.
float DamageFill(const game::WeaponTemplate& weapon) {
    const int cannons = weapon.CannonCount();
    if (!weapon.projPrefab || cannons <= 0) return 0.0f;
    return weapon.projPrefab->Data().Damage / static_cast<float>(cannons) /
           ShopPopupWeapon::DAMAGE_PER_CANNON_FULL;
}

float SpeedFill(const game::WeaponTemplate& weapon) {
    return weapon.projPrefab ? weapon.projPrefab->Data().Speed / ShopPopupWeapon::SPEED_FULL : 0.0f;
}

// A cooldown of 0 gives infinity, which the bar shows full.
float FireRateFill(const game::WeaponTemplate& weapon) {
    return weapon.projPrefab ? 1.0f / (weapon.projPrefab->Data().Cooldown * ShopPopupWeapon::FIRE_RATE_SCALE)
                             : 0.0f;
}

}  // namespace

void ShopPopupWeapon::Init(const game::ResourcesManager::WeaponEntry& weapon) {
    const bool owned = ShowEntry(weapon);
    if (engine::Image* image = icon.Get())
        image->SetEnabled(owned);  // an unowned weapon shows no picture, not a silhouette
    const game::WeaponTemplate& data = weapon.Data();
    SetFill(dmgFill, DamageFill(data));
    SetFill(speedFill, SpeedFill(data));
    SetFill(fireRateFill, FireRateFill(data));
    SetText(cannonsCount, std::to_string(data.CannonCount()));
    // One weapon per profile goes in one slot: equipped anywhere, neither slot takes it again.
    const game::GameManager* manager = game::GameManager::Instance();
    const bool equipped = !manager || manager->SelectedWeaponA() == data.DisplayName ||
                          manager->SelectedWeaponB() == data.DisplayName;
    ShowButton(selectButtonA, owned, !equipped);
    ShowButton(selectButtonB, owned, !equipped);
}

void ShopPopupWeapon::SelectWeaponA() {
    Select(&game::GameManager::SetSelectedWeaponA);
}

void ShopPopupWeapon::SelectWeaponB() {
    Select(&game::GameManager::SetSelectedWeaponB);
}

void ShopPopupWeapon::Select(void (game::GameManager::*assign)(std::string_view)) {
    game::GameManager* manager = game::GameManager::Instance();
    if (!shown || !manager) return;
    (manager->*assign)(shown->Data().DisplayName);
    SetInteractable(selectButtonA, false);
    SetInteractable(selectButtonB, false);
    RefreshAllItems();
    Open(false);
}

}  // namespace shop
