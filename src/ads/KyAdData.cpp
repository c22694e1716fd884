/*
 * Fills an analytics event from the ad's kind, network and placement, and adds the game count read
 * at that moment.
 */
#include "ads/KyAdData.h"

#include <string>

#include "analytics/AdEventAnalyticsInfo.h"
#include "analytics/AnalyticsStorageHelper.h"

namespace ads {

void KyAdData::FillEventInfo(analytics::AdEventAnalyticsInfo& info) const {
    info.SetAdTag(std::string(KyAdTypeName(adType)));
    info.SetAdNetworkName(adSdkName);
    info.adPlacement = adPlacement;
    info.SetGameCount(analytics::AnalyticsStorageHelper::GetGameCount());
}

}  // namespace ads
