#pragma once
#include "analytics/AdEventAnalyticsInfo.h"

namespace analytics {

// A press released on an ad's picture.
class AdClickEventAnalyticsInfo : public AdEventAnalyticsInfo {
public:
    int AdCount() const { return _adCount; }
    void SetAdCount(int value) { _adCount = value; }

private:
    int _adCount = 0;
};

}  // namespace analytics
