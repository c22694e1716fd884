#pragma once
#include <string_view>

#include "analytics/AdClickEventAnalyticsInfo.h"
#include "analytics/AdShownEventAnalyticsInfo.h"

namespace analytics {

// The ad events. Each stamps the record's GameCount with the current game count (the caller sees
// it afterwards) and records the event.
class AnalyticsManager {
public:
    static void TrackInterstitialShow(AdShownEventAnalyticsInfo& info);
    static void TrackRewardedShow(AdShownEventAnalyticsInfo& info);
    static void TrackInterstitialClick(AdClickEventAnalyticsInfo& info);
    static void TrackRewardedClick(AdClickEventAnalyticsInfo& info);

private:
    static void Track(std::string_view eventName, AdEventAnalyticsInfo& info);
};

}  // namespace analytics
