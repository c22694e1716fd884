/*
 * Supplies the balance, spending, icon and shop category that the shared currency offer works
 * with.
 */
#include "offers/SoftPurchaseConfig.h"

#include "offers/VantorIAPManager.h"

namespace offers {

const CurrencyPurchaseConfig::Currency SoftPurchaseConfig::SOFT = {
    &VantorIAPManager::GetSoft, &VantorIAPManager::SpendSoft, &VantorIAPManager::SoftIcon,
    ShopViewCategory::Soft};

}  // namespace offers
