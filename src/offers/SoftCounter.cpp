/*
 * Binds the shared currency counter to the soft balance, its change event and its icon fly-in.
 */
#include "offers/SoftCounter.h"

#include "data/DataManager.h"
#include "offers/ShopEvents.h"
#include "offers/VantorIAPManager.h"

namespace offers {

const CurrencyCounter::Currency SoftCounter::SOFT = {
    &VantorIAPManager::GetSoft, &data::DataManager::OnSoftChanged, &ShopEvents::OnSoftAnim};

}  // namespace offers
