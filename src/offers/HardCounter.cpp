/*
 * Ties the shared counter to the hard currency's balance getter, change event and fly-in event.
 */
#include "offers/HardCounter.h"

#include "data/DataManager.h"
#include "offers/ShopEvents.h"
#include "offers/VantorIAPManager.h"

namespace offers {

const CurrencyCounter::Currency HardCounter::HARD = {
    &VantorIAPManager::GetHard, &data::DataManager::OnHardChanged, &ShopEvents::OnHardAnim};

}  // namespace offers
