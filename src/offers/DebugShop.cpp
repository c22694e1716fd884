/*
 * Flips its own flag, then raises the shop view event with it.
 */
#include "offers/DebugShop.h"

#include "offers/ShopEvents.h"

namespace offers {

void DebugShop::ToggleShopView() {
    _shopShown = !_shopShown;
    ShopEvents::OnShopView.RaiseIfListened(_shopShown);
}

}  // namespace offers
