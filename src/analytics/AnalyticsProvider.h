#pragma once
#include <string_view>

namespace analytics {

// Where a custom event is meant to end up. Both are recorded in the same event log here.
enum class AnalyticsProvider { QuorrinAnalytics = 0, GameAnalytics = 1 };

constexpr std::string_view AnalyticsProviderName(AnalyticsProvider provider) {
    switch (provider) {
        case AnalyticsProvider::QuorrinAnalytics:
            return "QuorrinAnalytics";
        case AnalyticsProvider::GameAnalytics:
            return "GameAnalytics";
    }
    return "unknown";
}

}  // namespace analytics
