#pragma once
#include <cstdint>

namespace offers {

// The currency shop's categories, also ShopView::Category.
enum class ShopViewCategory : int32_t {
    SpecialOffer = 0,
    Chests = 1,
    Hard = 2,
    Soft = 3,
};

}  // namespace offers
