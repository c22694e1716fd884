#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "analytics/BridgeCallback.h"
#include "analytics/NamedEnumValue.h"
#include "analytics/Orvesh.h"

namespace analytics {

class IPackageGlimmAdapter;

// The game's one way to its analytics and rewarded-video provider: every operation forwards to the
// registered adapter. With none registered, the questions answer false, the init-finished
// subscription runs its callback at once, and everything else does nothing (so the video's and the
// settings' callbacks never run).
//
// The registration belongs to the engine it was made under (engine::PerEngine): a new engine
// starts with none, and its start-up hook registers its own.
class VantorPackagesGlimmBridge {
public:
    // The kind of item a currency movement moves; the names reach the analytics service as text.
    enum class ItemTypeBridge {
        soft_currency = 0,
        hard_currency = 1,
        consumable = 2,
        persistent = 3,
        other = 4,
        unknown = 5
    };
    static std::string_view ItemTypeName(ItemTypeBridge itemType);

    static constexpr const char* MULTIPLE_ADAPTERS_ERROR =
        "You have multiple IPackageGlimmAdapter enabled in your project, please remove the unused one.";

    // Registers `adapter`; one already registered stays, and the new one is refused with an error.
    static void Init(std::unique_ptr<IPackageGlimmAdapter> adapter);

    static void ShowRewardedVideo(BridgeCallback<bool> onComplete, const std::string& rewardedType);
    static bool AreAdsImplemented();
    static bool IsRewardedVideoAvailable();
    static void TrackCustomEvent(const std::string& name, const Orvesh::EventProperties& data);
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const Orvesh::EventProperties* eventProperties);
    static void OnGameStarted(const std::string& levelNumber, const Orvesh::EventProperties* eventProperties);
    static void TrackCurrencyTransaction(int currencyAmount, const NamedEnumValue& placement,
                                         const NamedEnumValue& currencyTransactionType,
                                         ItemTypeBridge currencyEnum, int balance, const std::string& level);
    static void SubscribeOnRewardedVideoLoaded(BridgeCallback<bool> onRewardedVideoLoadComplete);
    static void UnSubscribeOnRewardedVideoLoaded(BridgeCallback<bool> onRewardedVideoLoadComplete);
    static void ShowGDPRSettings(BridgeCallback<> onSettingsClosed);
    static void SubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished);
    static void UnSubscribeOnInitFinishedEvent(BridgeCallback<> onInitFinished);

private:
    // Null when none is registered under the current engine.
    static IPackageGlimmAdapter* Adapter();
};

}  // namespace analytics
