#include "offers/HardPurchaseConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "offers/VantorIAPManager.h"

namespace offers {

namespace {

// Truncated toward zero; beyond the int range (a price near the largest int at a steep discount)
// it stops at the end rather than being undefined.
std::int32_t Truncated(float value) {
    constexpr float LIMIT = 2147483648.0f;  // 2^31, exact in a float
    if (std::isnan(value)) return 0;
    if (value >= LIMIT) return std::numeric_limits<std::int32_t>::max();
    if (value < -LIMIT) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

const CurrencyPurchaseConfig::Currency HardPurchaseConfig::HARD = {
    &VantorIAPManager::GetHard, &VantorIAPManager::SpendHard, &VantorIAPManager::HardIcon,
    ShopViewCategory::Hard};

std::string HardPurchaseConfig::GetOldPrice() const {
    if (PercentOff == 100) return GetPrice();
    const float remaining = static_cast<float>(PercentOff) / -100.0f + 1.0f;
    return std::to_string(Truncated(static_cast<float>(Price) / remaining));
}

}  // namespace offers
