#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/AdScreenTemplate.h"
#include "ads/KyAdData.h"
#include "ads/KyAdType.h"
#include "ads/KyFSDisplayConditions.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/resources/Template.h"

namespace ads {

class KyAdDisplayer;

// The one way the game asks for a full-screen ad. Every operation is static; the component only
// has to exist in the first scene so that its Awake loads the ad-screen template and makes the
// interstitial rules. Configuration faults throw KyAdsError and abort only the calling operation.
class KyAdsManager : public engine::Component {
public:
    using AdClosedCallback = std::function<void()>;

    static constexpr const char* AD_SDK_NAME = "zqmock";
    static constexpr const char* MISSING_SCRIPT_ERROR =
        "KyAdsManager is missing, please add it to the Orvesh prefab in your first scene";

    static bool AreAdsEnabled();
    static void ToggleAds(bool areAdsEnabled);
    static void SetFSDisplayConditions(int delayBeforeFirstInterstitial, int delayBetweenInterstitials,
                                       int maxLevelsBetweenInterstitials,
                                       int delayBetweenRewardedVideoAndInterstitial);
    static void SetAdCloseButtonCooldown(float interstitialCloseCooldown, float rvCloseCooldown);
    // A refused or disabled interstitial does nothing: onAdClosed is not called.
    static void ShowInterstitial(AdClosedCallback onAdClosed, const std::string& adPlacement);
    // onAdClosed is the reward: it runs when the player closes the ad screen. Dropped (never called)
    // while ads are off or another ad screen is up.
    static void ShowRewardedVideo(AdClosedCallback onAdClosed, const std::string& adPlacement);
    static void SkipCloseButtonCooldown() {}

    // The last ad screen created (empty once it closed).
    static KyAdDisplayer* AdDisplayer();

protected:
    void Awake() override;

private:
    static void CheckIfInstantiated();
    static void InitAdDisplayerPrefab();
    static void InitFSDisplayConditions();
    static void OpenAdDisplayer(AdClosedCallback onAdClosed, KyAdType adType, const std::string& adPlacement);
    static bool AreFSDisplayConditionsMet();
    static void InitAdInfo(KyAdType adType, const std::string& adPlacement);

    // The template and the fake ads belong to one engine's resources: a new engine starts this
    // state afresh (engine::PerEngine).
    struct StaticState {
        bool _areAdsEnabled = true;
        bool hasKyAdsManagerBeenAddedToScene = false;
        const engine::Template<AdScreenTemplate>* adDisplayerPrefab = nullptr;
        engine::Handle<KyAdDisplayer> adDisplayer;
        std::unique_ptr<KyFSDisplayConditions> fsDisplayConditions;
        KyAdData _currentAdData;
    };
    static StaticState& Statics();
};

}  // namespace ads
