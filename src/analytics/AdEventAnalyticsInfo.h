#pragma once
#include <optional>
#include <string>
#include <utility>

namespace analytics {

// The record of one ad event; the subclass says whether the ad was shown or clicked. Unset
// optional values are written as null.
class AdEventAnalyticsInfo {
public:
    // Where in the game the ad was asked for; a plain field, as the ad screens fill it.
    std::string adPlacement;

    const std::string& AdTag() const { return _adTag; }
    void SetAdTag(std::string value) { _adTag = std::move(value); }
    const std::string& AdUnit() const { return _adUnit; }
    void SetAdUnit(std::string value) { _adUnit = std::move(value); }
    const std::string& AdNetworkName() const { return _adNetworkName; }
    void SetAdNetworkName(std::string value) { _adNetworkName = std::move(value); }
    std::optional<int> AdLoadingTime() const { return _adLoadingTime; }
    void SetAdLoadingTime(std::optional<int> value) { _adLoadingTime = value; }
    std::optional<int> GameCount() const { return _gameCount; }
    void SetGameCount(std::optional<int> value) { _gameCount = value; }
    int AdCount() const { return _adCount; }
    void SetAdCount(int value) { _adCount = value; }

private:
    std::string _adTag;
    std::string _adUnit;
    std::string _adNetworkName;
    std::optional<int> _adLoadingTime;
    std::optional<int> _gameCount;
    int _adCount = 0;
};

}  // namespace analytics
