#pragma once
#include <string_view>

namespace ads {

enum class KyAdType { Fake_Interstitial = 0, Fake_RewardedVideo = 1 };

// The kind's name as analytics and the log lines show it.
constexpr std::string_view KyAdTypeName(KyAdType type) {
    return type == KyAdType::Fake_RewardedVideo ? "Fake_RewardedVideo" : "Fake_Interstitial";
}

}  // namespace ads
