#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "analytics/AnalyticsProvider.h"
#include "analytics/IPackageGlimmAdapter.h"

namespace analytics {

// The game's adapter: analytics go to the analytics service (Orvesh). It has no rewarded videos of
// its own: it says ads are not implemented, and a video asked of it succeeds at once, unseen.
class PackageOrveshAdapter final : public IPackageGlimmAdapter {
public:
    static constexpr const char* REGISTRATION_INFO = "Initialise packages with Orvesh adapter";
    static constexpr const char* VIDEO_INFO = "Playing video and calling callback as true";
    static constexpr const char* CUSTOM_EVENT_TYPE = "custom";

    // [GameAnalytics, QuorrinAnalytics]: where custom events go.
    static const std::vector<AnalyticsProvider>& Providers();

    // The start-up hook: runs before the first scene of an engine loads.
    static void RegisterAdapter();

    void ShowRewardedVideo(BridgeCallback<bool> onComplete, const std::string& rewardedType) override;
    bool AreAdsImplemented() override { return false; }
    bool IsRewardedVideoAvailable() override { return false; }
    void TrackCustomEvent(const std::string& name, const Orvesh::EventProperties& data) override;
    void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                        const Orvesh::EventProperties* eventProperties) override;
    void OnGameStarted(const std::string& levelNumber,
                       const Orvesh::EventProperties* eventProperties) override;
    void TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                  const NamedEnumValue& currencyTransactionType,
                                  VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum, int balance,
                                  const std::string& level) override;
    void SubscribeOnRewardedVideoLoaded(BridgeCallback<bool>) override {}
    void UnSubscribeOnRewardedVideoLoaded(BridgeCallback<bool>) override {}
    void ShowGDPRSettings(BridgeCallback<>) override {}
    void SubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) override;
    void UnSubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished) override;

private:
    // What the analytics service holds for a caller's init-finished callback: a listener of its
    // own, known to the service by its address, that ignores the service's two flags.
    struct InitFinishedWrapper {
        BridgeCallback<> OnInitFinished;
    };
    // Every wrapper handed to the service (a replaced one may still be subscribed there, so none is
    // freed), and the latest one per caller's callback.
    struct Subscriptions {
        std::deque<InitFinishedWrapper> Wrappers;
        std::map<BridgeCallback<>, const InitFinishedWrapper*> Latest;
    };
    static Subscriptions& CurrentSubscriptions();
};

}  // namespace analytics
