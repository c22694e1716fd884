#pragma once
#include "offers/CurrencyCounter.h"

namespace offers {

// The soft currency's counter (see CurrencyCounter): VantorIAPManager::GetSoft, the store's
// OnSoftChanged and the fly-in event ShopEvents::OnSoftAnim.
class SoftCounter final : public CurrencyCounter {
public:
    SoftCounter() : CurrencyCounter(SOFT) {}

    void OnSoftAnim(int qty) { FlyIcons(qty); }

private:
    static const Currency SOFT;
};

}  // namespace offers
