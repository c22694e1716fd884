#pragma once
#include "analytics/AdEventAnalyticsInfo.h"

namespace analytics {

// A press released on an ad's picture.
class AdClickEventAnalyticsInfo : public AdEventAnalyticsInfo {};

}  // namespace analytics
