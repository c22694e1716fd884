#pragma once
#include "analytics/AdEventAnalyticsInfo.h"

namespace analytics {

// An ad that started showing.
class AdShownEventAnalyticsInfo : public AdEventAnalyticsInfo {};

}  // namespace analytics
