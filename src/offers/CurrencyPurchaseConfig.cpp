/*
 * Prices an offer in one currency, with the balance, the spending, the icon and the shop category
 * all taken from the same `Currency` table. The config keeps only a pointer to that table, so the
 * table must outlive it.
 */
#include "offers/CurrencyPurchaseConfig.h"

#include "offers/ShopEvents.h"

namespace offers {

void CurrencyPurchaseConfig::DoPurchase(Callback callback, Callback /*onStep*/,
                                        std::string_view placement) const {
    _currency->Spend(Price, placement);
    if (callback) callback();
}

bool CurrencyPurchaseConfig::CanPurchase() const {
    return _currency->Balance() >= Price;
}

const std::string& CurrencyPurchaseConfig::GetPriceIcon() const {
    return ManagerIcon(_currency->Icon);
}

void CurrencyPurchaseConfig::BackToCorrectShop() const {
    ShopEvents::OnShopView.RaiseIfListened(true);
    ShopEvents::OnScrollShopCategory.RaiseIfListened(_currency->Category, true);
}

bool CurrencyPurchaseConfig::ReadPriced(engine::AssetReader& reader, CurrencyPurchaseConfig& out) {
    // A failure in the shared fields stops the read before the price is tested.
    return ReadCommon(reader, out) && RequireAtLeast(reader, "Price", out.Price, 0);
}

}  // namespace offers
