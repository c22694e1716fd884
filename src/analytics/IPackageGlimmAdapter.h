/*
 * Declares the abstract interface between the bridge and the package that handles rewarded videos,
 * game events, currency movements and privacy settings. Placements and transaction types arrive as
 * number and name pairs, so an implementation does not need the game's enums for them.
 */
#pragma once
#include <string>

#include "analytics/BridgeCallback.h"
#include "analytics/NamedEnumValue.h"
#include "analytics/Orvesh.h"
#include "analytics/VantorPackagesGlimmBridge.h"

namespace analytics {

// What the analytics bridge forwards to: one implementation is registered per run.
class IPackageGlimmAdapter {
public:
    virtual ~IPackageGlimmAdapter() = default;

    // The callback holds a bare pointer to its object and does not keep it alive, so the object
    // must still exist when the callback is run.
    virtual void ShowRewardedVideo(BridgeCallback<bool> onComplete, const std::string& rewardedType) = 0;
    virtual bool AreAdsImplemented() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void TrackCustomEvent(const std::string& name, const Orvesh::EventProperties& data) = 0;
    // `eventProperties` may be null: none.
    virtual void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                const Orvesh::EventProperties* eventProperties) = 0;
    // Null has to be expected here too: AnalyticsHelper reports each game start to the bridge with
    // null properties.
    virtual void OnGameStarted(const std::string& levelNumber,
                               const Orvesh::EventProperties* eventProperties) = 0;
    virtual void TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                          const NamedEnumValue& currencyTransactionType,
                                          VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum, int balance,
                                          const std::string& level) = 0;
    virtual void SubscribeOnRewardedVideoLoaded(BridgeCallback<bool> onRewardedVideoLoadComplete) = 0;
    // A callback built again from the same method and object compares equal to the subscribed one,
    // so callers need not keep the original.
    virtual void UnSubscribeOnRewardedVideoLoaded(BridgeCallback<bool> onRewardedVideoLoadComplete) = 0;
    virtual void ShowGDPRSettings(BridgeCallback<> onSettingsClosed) = 0;
    virtual void SubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) = 0;
    virtual void UnSubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) = 0;
};

}  // namespace analytics
