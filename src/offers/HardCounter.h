#pragma once
#include "offers/CurrencyCounter.h"

namespace offers {

// The hard currency's counter (see CurrencyCounter): VantorIAPManager::GetHard, the store's
// OnHardChanged and the fly-in event ShopEvents::OnHardAnim.
class HardCounter final : public CurrencyCounter {
public:
    HardCounter() : CurrencyCounter(HARD) {}

    void OnHardAnim(int qty) { FlyIcons(qty); }

private:
    static const Currency HARD;
};

}  // namespace offers
