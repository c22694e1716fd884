/*
 * Specialises the shared currency offer for soft currency: the constructor hands the base one
 * static descriptor, and Read leaves the parsing to ReadPriced.
 */
#pragma once
#include <string_view>

#include "offers/CurrencyPurchaseConfig.h"

namespace offers {

// An offer paid in soft currency.
class SoftPurchaseConfig final : public CurrencyPurchaseConfig {
public:
    static constexpr std::string_view KIND = "SoftPurchaseConfig";

    SoftPurchaseConfig() : CurrencyPurchaseConfig(SOFT) {}

    static bool Read(engine::AssetReader& reader, SoftPurchaseConfig& out) { return ReadPriced(reader, out); }

private:
    static const Currency SOFT;
};

}  // namespace offers
