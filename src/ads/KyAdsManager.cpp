/*
 * Takes the game's requests for full-screen ads and opens a screen for those that pass. Awake
 * marks the manager as present, finds the screen template and makes the interstitial rules; before
 * that, the setters and show calls throw KyAdsError. A request must pass the on/off switch, and an
 * interstitial also the display rules. OpenAdDisplayer then stores the ad data before it creates
 * the screen, and the rules are told about the ad afterwards.
 */
#include "ads/KyAdsManager.h"

#include <utility>

#include "ads/KyAdDisplayer.h"
#include "ads/KyAdsError.h"
#include "engine/context/PerEngine.h"
#include "engine/log/Log.h"

namespace ads {

namespace {

constexpr const char* MISSING_TEMPLATE_ERROR =
    "The KyAdDisplayer prefab is missing from the package's 'Resources/Prefabs' folder, please "
    "import the package again";

}  // namespace

KyAdsManager::StaticState& KyAdsManager::Statics() {
    static engine::PerEngine<StaticState> statics;
    return statics.Get();
}

bool KyAdsManager::AreAdsEnabled() {
    return Statics()._areAdsEnabled;
}

KyAdDisplayer* KyAdsManager::AdDisplayer() {
    return Statics().adDisplayer.Get();
}

void KyAdsManager::Awake() {
    Statics().hasKyAdsManagerBeenAddedToScene = true;
    // The engine does not catch for its hooks: a missing template aborts this hook alone and is
    // logged, so the scene still loads and the next ad request reports the fault again.
    try {
        // If this throws, the rules are not made either. Unless SetFSDisplayConditions makes them
        // later, an interstitial then fails on the null rules, while a rewarded video fails on the
        // null template.
        InitAdDisplayerPrefab();
        InitFSDisplayConditions();
        Statics()._currentAdData = KyAdData{};
    } catch (const KyAdsError& error) {
        engine::Log::Error(error.what());
    }
}

void KyAdsManager::ToggleAds(bool areAdsEnabled) {
    CheckIfInstantiated();
    Statics()._areAdsEnabled = areAdsEnabled;
}

void KyAdsManager::SetFSDisplayConditions(int delayBeforeFirstInterstitial, int delayBetweenInterstitials,
                                          int maxLevelsBetweenInterstitials,
                                          int delayBetweenRewardedVideoAndInterstitial) {
    CheckIfInstantiated();
    // A new object replaces the old rules, so their baselines start over: the last interstitial
    // counts as now and the game count is read again.
    Statics().fsDisplayConditions = std::make_unique<KyFSDisplayConditions>(
        delayBeforeFirstInterstitial, delayBetweenInterstitials, maxLevelsBetweenInterstitials,
        delayBetweenRewardedVideoAndInterstitial);
}

void KyAdsManager::SetAdCloseButtonCooldown(float interstitialCloseCooldown, float rvCloseCooldown) {
    CheckIfInstantiated();
    KyAdDisplayer::SetAdCloseButtonCooldown(interstitialCloseCooldown, rvCloseCooldown);
}

void KyAdsManager::ShowInterstitial(AdClosedCallback onAdClosed, const std::string& adPlacement) {
    CheckIfInstantiated();
    // The switch is tested first, so with ads off the rules are not asked and log no warning.
    if (!Statics()._areAdsEnabled || !AreFSDisplayConditionsMet()) return;
    OpenAdDisplayer(std::move(onAdClosed), KyAdType::Fake_Interstitial, adPlacement);
    // Counted even when a screen was already up and nothing opened.
    Statics().fsDisplayConditions->InterstitialDisplayed();
}

void KyAdsManager::ShowRewardedVideo(AdClosedCallback onAdClosed, const std::string& adPlacement) {
    CheckIfInstantiated();
    if (!Statics()._areAdsEnabled) return;
    OpenAdDisplayer(std::move(onAdClosed), KyAdType::Fake_RewardedVideo, adPlacement);
    // Rewarded videos are not held back by the rules but do feed them: the time noted here delays
    // the next interstitial, even if this request was dropped because a screen was up.
    if (Statics().fsDisplayConditions) Statics().fsDisplayConditions->RVDisplayed();
}

void KyAdsManager::CheckIfInstantiated() {
    if (!Statics().hasKyAdsManagerBeenAddedToScene) throw KyAdsError(MISSING_SCRIPT_ERROR);
}

void KyAdsManager::InitAdDisplayerPrefab() {
    // Found once per engine. A manager awakened later reuses the template, though its Awake still
    // makes fresh rules.
    if (Statics().adDisplayerPrefab) return;
    const auto templates =
        engine::Resources::Current().LoadAll<engine::Template<AdScreenTemplate>>("Prefabs");
    if (templates.empty()) throw KyAdsError(MISSING_TEMPLATE_ERROR);
    Statics().adDisplayerPrefab = templates.front();
}

void KyAdsManager::InitFSDisplayConditions() {
    Statics().fsDisplayConditions = std::make_unique<KyFSDisplayConditions>();
}

bool KyAdsManager::AreFSDisplayConditionsMet() {
    if (!Statics().fsDisplayConditions)
        throw KyAdsError(std::string(MISSING_SCRIPT_ERROR) + " -> fsDisplayConditions = null");
    return Statics().fsDisplayConditions->AreConditionsMet();
}

void KyAdsManager::OpenAdDisplayer(AdClosedCallback onAdClosed, KyAdType adType,
                                   const std::string& adPlacement) {
    if (!Statics().adDisplayerPrefab)
        throw KyAdsError(std::string(MISSING_SCRIPT_ERROR) + " -> adDisplayerPrefab = null");
    // One screen at a time: a request made while one is up is dropped with its callback.
    if (KyAdDisplayer::Instance()) return;
    // Has to come before Instantiate: the screen's Awake reads the ad type to choose between the
    // interstitial and the rewarded cooldown.
    InitAdInfo(adType, adPlacement);

    engine::GameObject& root = Statics().adDisplayerPrefab->Instantiate();
    KyAdDisplayer* screen = root.GetComponent<KyAdDisplayer>();
    Statics().adDisplayer = screen;
    if (!screen) return;
    // Calling an empty std::function throws, so only a real callback joins the list that CloseAd
    // runs. An interstitial may come without one.
    if (onAdClosed)
        screen->On_AdClosed.push_back(std::move(onAdClosed));
    else if (adType == KyAdType::Fake_RewardedVideo)
        engine::Log::Error("You are showing a Rewarded Video Ad, but you did not implement any reward");
}

void KyAdsManager::InitAdInfo(KyAdType adType, const std::string& adPlacement) {
    Statics()._currentAdData.adType = adType;
    Statics()._currentAdData.adSdkName = AD_SDK_NAME;
    Statics()._currentAdData.adPlacement = adPlacement;
    // The manager's copy never gets a fakeAdContent, so this also clears the previous screen's
    // pick.
    KyAdDisplayer::SetCurrentAdData(Statics()._currentAdData);
}

}  // namespace ads
