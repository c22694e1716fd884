/*
 * Keeps a text in step with a currency's balance and starts the icon fly-in when a reward is
 * granted. The two event subscriptions have different lifetimes: the balance is followed from
 * Awake to OnDestroy, the fly-in from OnEnable to OnDisable. Both reach the currency through a
 * pointer that is not owned, so the Currency must outlive the counter.
 */
#include "offers/CurrencyCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "offers/GenericRewardAnimator.h"

namespace offers {

void CurrencyCounter::Refresh() {
    if (engine::Text* text = QuantityText.Get()) text->SetText(std::to_string(_currency->Balance()));
}

void CurrencyCounter::FlyIcons(int qty) {
    GenericRewardAnimator* animator = GenericRewardAnimator::Instance();
    if (!animator) {
        // The flag limits the error to one report per counter, however many rewards arrive.
        if (!_noAnimatorReported)
            engine::Log::Error(NO_ANIMATOR_ERROR, "Currency counter '" + gameObject().Name() + "'");
        _noAnimatorReported = true;
        return;
    }
    // An icon without a picture leaves the fly-in's own.
    const engine::Image* icon = AnimDestination.Get();
    const engine::Sprite* sprite = icon && icon->GetSprite().Valid() ? &icon->GetSprite() : nullptr;
    engine::RectTransform* origin = _animOrigin.Get();
    animator->AnimateCurrency(qty, qty, origin, _animDestination.Get(), ICON_SIZE, false, true, {}, {}, 0.0f,
                              origin ? &origin->transform() : nullptr, SPREAD_RADIUS, sprite);
}

void CurrencyCounter::Awake() {
    _currency->Changed->Subscribe<&CurrencyCounter::Refresh>(this);
    // The event reports later changes only, so the starting balance is written here.
    Refresh();
    if (!RegisterAnim) return;
    if (engine::Image* icon = AnimDestination.Get()) _animDestination = icon->rectTransform();
    // Origin and destination are looked up once and kept as handles, which FlyIcons resolves anew
    // for each reward.
    engine::Transform& root = GenericRewardAnimator::FindRootCanvasTransform(transform());
    _animOrigin = root.gameObject().GetComponent<engine::RectTransform>();
}

void CurrencyCounter::OnEnable() {
    if (RegisterAnim) _currency->FlyIn->Subscribe<&CurrencyCounter::FlyIcons>(this);
}

void CurrencyCounter::OnDisable() {
    if (RegisterAnim) _currency->FlyIn->Unsubscribe<&CurrencyCounter::FlyIcons>(this);
}

void CurrencyCounter::OnDestroy() {
    _currency->Changed->Unsubscribe<&CurrencyCounter::Refresh>(this);
}

}  // namespace offers
