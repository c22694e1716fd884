/*
 * Gives a tile its locked or owned look and plays its purchase bump. Derived tiles call SetLock
 * from UpdateItem with ownership and price freshly read, so calling it again is how a tile changes
 * state.
 */
#include "shop/ShopItem.h"

#include "engine/tween/Tweens.h"
#include "shop/ShopActions.h"

namespace shop {

namespace {

constexpr glm::vec4 AFFORDABLE_PRICE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
// The same white at half opacity, so the price background fades but keeps its hue.
constexpr glm::vec4 UNAFFORDABLE_PRICE_COLOR{1.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

void ShopItem::SetLock(bool locked, int price) {
    SetActive(priceIcon, locked);
    // Set while hidden too, so the price reads right the moment it shows.
    if (engine::Image* background = priceIconBG.Get())
        background->SetColor(CanAfford(price) ? AFFORDABLE_PRICE_COLOR : UNAFFORDABLE_PRICE_COLOR);
    if (engine::Image* picture = frame.Get()) picture->SetSprite(locked ? frameLocked : frameUnlocked);
    if (engine::Image* image = icon.Get()) image->SetColor(locked ? LOCKED_ICON_COLOR : OWNED_ICON_COLOR);
}

void ShopItem::PlayBought() {
    // The handle is overwritten next, so the old punch has to be ended while it can still be
    // reached.
    _boughtPunch.Kill(true);
    _boughtPunch = engine::Tweens::PunchScale(transform(), BOUGHT_PUNCH, BOUGHT_PUNCH_SECONDS,
                                              BOUGHT_PUNCH_VIBRATO, BOUGHT_PUNCH_ELASTICITY);
}

}  // namespace shop
