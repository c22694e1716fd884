#pragma once
#include <string>

#include "ads/KyAdType.h"

namespace analytics {
class AdEventAnalyticsInfo;
}  // namespace analytics

namespace ads {

struct KyFakeAdContent;

// The ad being shown, copied whole on assignment.
struct KyAdData {
    KyAdType adType = KyAdType::Fake_Interstitial;
    std::string adSdkName;
    std::string adPlacement;
    // Empty until the ad screen picks one; owned by the resources.
    const KyFakeAdContent* fakeAdContent = nullptr;

    // Tracks an event of this ad through `rewarded` for a rewarded video, else `interstitial`.
    template <class Info>
    void TrackEvent(void (*rewarded)(Info&), void (*interstitial)(Info&)) const {
        Info info;
        FillEventInfo(info);
        (adType == KyAdType::Fake_RewardedVideo ? rewarded : interstitial)(info);
    }
    // What every event of this ad records: its kind, network and placement, and the game count.
    void FillEventInfo(analytics::AdEventAnalyticsInfo& info) const;
};

}  // namespace ads
