#pragma once
#include <string_view>

#include "offers/PurchaseConfig.h"

namespace offers {

// An offer that costs nothing: paid the moment it is asked for.
class FreePurchaseConfig final : public PurchaseConfig {
public:
    static constexpr std::string_view KIND = "FreePurchaseConfig";
    static constexpr const char* PRICE_TEXT = "Free";

    static bool Read(engine::AssetReader& reader, FreePurchaseConfig& out) { return ReadCommon(reader, out); }

    void DoPurchase(Callback callback, Callback onStep, std::string_view placement) const override;
    std::string GetPrice() const override { return PRICE_TEXT; }
};

}  // namespace offers
