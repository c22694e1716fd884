#pragma once
#include "analytics/AdEventAnalyticsInfo.h"

namespace analytics {

// An ad that started showing.
class AdShownEventAnalyticsInfo : public AdEventAnalyticsInfo {
public:
    int AdCount() const { return _adCount; }
    void SetAdCount(int value) { _adCount = value; }

private:
    int _adCount = 0;
};

}  // namespace analytics
