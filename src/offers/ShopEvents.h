#pragma once
#include <string>

#include "engine/events/Event.h"
#include "offers/ShopViewCategory.h"

namespace offers {

// The currency shop's shared hub. Raisers use RaiseIfListened: an event is raised only when it
// has listeners.
class ShopEvents {
public:
    ShopEvents() = delete;

    // The shop view is shown (true) or left (false).
    static inline engine::Event<bool> OnShopView;
    // Scroll the full shop to a category, animated or not.
    static inline engine::Event<ShopViewCategory, bool> OnScrollShopCategory;
    // Number of currency icons to fly to the counters.
    static inline engine::Event<int> OnSoftAnim;
    static inline engine::Event<int> OnHardAnim;
    // ID of the offer just granted.
    static inline engine::Event<const std::string&> OnDealBought;
};

}  // namespace offers
