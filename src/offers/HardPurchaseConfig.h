#pragma once
#include <string>
#include <string_view>

#include "offers/CurrencyPurchaseConfig.h"

namespace offers {

// An offer paid in hard currency; its tile also shows the price before the discount.
class HardPurchaseConfig final : public CurrencyPurchaseConfig {
public:
    static constexpr std::string_view KIND = "HardPurchaseConfig";

    HardPurchaseConfig() : CurrencyPurchaseConfig(HARD) {}

    static bool Read(engine::AssetReader& reader, HardPurchaseConfig& out) { return ReadPriced(reader, out); }

    // Price / (1 - PercentOff / 100) in single precision, truncated: Price 60 at 40 percent off is
    // 99, as the quotient lies just below 100. At 100 percent off, the price itself.
    std::string GetOldPrice() const override;

private:
    static const Currency HARD;
};

}  // namespace offers
