#pragma once
#include <string>
#include <string_view>

#include "offers/PurchaseConfig.h"
#include "offers/ShopViewCategory.h"

namespace offers {

// The kinds paid in one of the two currencies; they differ only in which. Buying does not test
// the balance: the tile asks CanPurchase first, and the store cuts a spending to the balance.
class CurrencyPurchaseConfig : public PurchaseConfig {
public:
    int Price = 0;

    // Spends Price from the currency, then calls `callback`.
    void DoPurchase(Callback callback, Callback onStep, std::string_view placement) const override;
    bool CanPurchase() const override;
    std::string GetPrice() const override { return std::to_string(Price); }
    const std::string& GetPriceIcon() const override;
    // Opens the currency shop on the currency's category.
    void BackToCorrectShop() const override;

protected:
    struct Currency {
        int (*Balance)();
        void (*Spend)(int amount, std::string_view source);
        std::string VantorIAPManager::*Icon;
        ShopViewCategory Category;
    };

    explicit CurrencyPurchaseConfig(const Currency& currency) : _currency(&currency) {}

    // The shared fields and a Price of 0 or more.
    static bool ReadPriced(engine::AssetReader& reader, CurrencyPurchaseConfig& out);

private:
    const Currency* _currency;
};

}  // namespace offers
