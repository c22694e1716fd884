/*
 * Deactivates its object when no listed offer is left to buy, listening for deals only while
 * enabled.
 */
#include "offers/HideWhenPurchased.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "offers/PurchaseConfig.h"
#include "offers/ShopEvents.h"

namespace offers {

void HideWhenPurchased::Refresh(const std::string& /*ID*/) {
    // all_of is true for an empty range, which would hide the object.
    if (Configs.empty()) return;
    const bool allBought = std::all_of(Configs.begin(), Configs.end(), [](const PurchaseConfig* config) {
        return !config || config->AlreadyBought();
    });
    if (allBought) gameObject().SetActive(false);
}

void HideWhenPurchased::OnEnable() {
    ShopEvents::OnDealBought.Subscribe<&HideWhenPurchased::Refresh>(this);
    // Catches up on deals granted while this was not subscribed.
    Refresh({});
}

void HideWhenPurchased::OnDisable() {
    ShopEvents::OnDealBought.Unsubscribe<&HideWhenPurchased::Refresh>(this);
}

}  // namespace offers
