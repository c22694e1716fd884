/*
 * Completes the purchase at once: nothing is charged and the callback, if set, runs before the
 * call returns.
 */
#include "offers/FreePurchaseConfig.h"

namespace offers {

void FreePurchaseConfig::DoPurchase(Callback callback, Callback /*onStep*/,
                                    std::string_view /*placement*/) const {
    if (callback) callback();
}

}  // namespace offers
