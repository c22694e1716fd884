/*
 * Runs one fake ad from creation to closing. Per-engine state holds what outlives a screen: the ad
 * data, the close delays, the ad list and the live screen's handle. Awake claims that handle and
 * locks the close button, Start freezes the game and picks an ad, and Update counts down before
 * unlocking. CloseAd runs the callbacks and destroys the object, and OnDestroy restores the time
 * scale. The ad type and delays must be set before Awake, which derives the countdown from them.
 */
#include "ads/KyAdDisplayer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "ads/FloatText.h"
#include "ads/KyAdImageBehaviour.h"
#include "analytics/AnalyticsManager.h"
#include "engine/context/PerEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace ads {

namespace {

constexpr const char* PREFABS_FOLDER = "Prefabs";

// A folder of the resources the game really reads, quoted, for the error lines that tell an
// author where the missing content belongs.
std::string ResourcesFolder(std::string_view folder) {
    return "'" + (engine::Resources::Current().Root() / folder).string() + "'";
}

}  // namespace

KyAdDisplayer::StaticState& KyAdDisplayer::Statics() {
    static engine::PerEngine<StaticState> statics;
    return statics.Get();
}

KyAdDisplayer* KyAdDisplayer::Instance() {
    return Statics()._instance.Get();
}

void KyAdDisplayer::SetCurrentAdData(const KyAdData& data) {
    Statics()._currentAdData = data;
}

// A negative value is swapped for its default when the next screen wakes. Zero is kept and unlocks
// the button on the first Update.
void KyAdDisplayer::SetAdCloseButtonCooldown(float interstitialCloseCooldown, float rvCloseCooldown) {
    Statics().minCloseTimeInterstitial = interstitialCloseCooldown;
    Statics().minCloseTimeRV = rvCloseCooldown;
}

void KyAdDisplayer::SetAdImage(KyAdImageBehaviour& image) {
    adImage = image;
}

void KyAdDisplayer::SetCloseBtn(engine::Button& button) {
    closeBtn = button;
}

void KyAdDisplayer::Awake() {
    if (Statics()._instance) {
        // A second screen leaves before it is marked as registered, so its OnDestroy touches
        // neither the first one's handle nor the time scale.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Statics()._instance = *this;
    _isRegistered = true;
    // Start saves the real value; this only covers a screen destroyed before its first frame.
    gameTimeScale = engine::Time::Current().TimeScale();
    InitCloseButton();
    // Later screens reuse the list; one that came back empty is looked for again by the next
    // screen.
    if (Statics().adList.empty()) LoadAdList();
    InitEventSystem();
}

void KyAdDisplayer::InitCloseButton() {
    engine::Button* button = closeBtn.Get();
    if (!button) return;
    button->OnClick.Subscribe<&KyAdDisplayer::CloseAd>(this);
    closeBtnText = button->gameObject().GetComponentInChildren<engine::Text>(true);
    if (Statics().minCloseTimeInterstitial < 0.0f)
        Statics().minCloseTimeInterstitial = DEFAULT_MIN_CLOSE_TIME_INTERSTITIAL;
    if (Statics().minCloseTimeRV < 0.0f) Statics().minCloseTimeRV = DEFAULT_MIN_CLOSE_TIME_RV;
    // With untouched delays of -1 the lines above have already put in the defaults, so a rewarded
    // video waits 30 seconds and an interstitial 5.
    minCloseTimeCurrentAd = Statics()._currentAdData.adType == KyAdType::Fake_RewardedVideo
                                ? Statics().minCloseTimeRV
                                : Statics().minCloseTimeInterstitial;
    button->SetEnabled(false);
    cooldown = minCloseTimeCurrentAd;
    // Shows the exact delay until Update takes over with whole seconds: 2.5 reads "2.5" here, then
    // "3".
    if (engine::Text* label = closeBtnText.Get()) label->SetText(FloatText(minCloseTimeCurrentAd));
}

void KyAdDisplayer::LoadAdList() {
    Statics().adList = engine::Resources::Current().LoadAll<KyFakeAdContent>(KyFakeAdContent::FOLDER);
}

void KyAdDisplayer::InitEventSystem() {
    // The handle stays empty when the scene has its own event system, so CloseAd destroys only one
    // made here.
    if (engine::Engine::Current().Scenes().FindFirstObjectOfType<engine::EventSystem>()) return;
    const engine::Template<KyEventSystemTemplate>* prefab = eventSystemPrefab;
    if (!prefab) {
        const auto found =
            engine::Resources::Current().LoadAll<engine::Template<KyEventSystemTemplate>>(PREFABS_FOLDER);
        if (!found.empty()) prefab = found.front();
    }
    if (!prefab) {
        engine::Log::Error("There is no KyEventSystem prefab in the " + ResourcesFolder(PREFABS_FOLDER) +
                           " folder");
        return;
    }
    eventSystem = prefab->Instantiate();
}

void KyAdDisplayer::Start() {
    engine::Time& time = engine::Time::Current();
    // Must be read before the freeze below; afterwards it would be 0 and OnDestroy would leave the
    // game frozen.
    gameTimeScale = time.TimeScale();
    time.SetTimeScale(0.0f);

    if (Statics().adList.empty()) {
        engine::Log::Error("There are no fake ads in the " + ResourcesFolder(KyFakeAdContent::FOLDER) +
                           " folder");
        // Closing this way still runs the callbacks, so a rewarded video without content also
        // gives its reward.
        CloseAd();
        return;
    }
    // The upper bound has to be exclusive for the index to stay in the list: 3 ads give 0 to 2.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(Statics().adList.size()));
    Statics()._currentAdData.fakeAdContent = Statics().adList[static_cast<size_t>(index)]->Load();
    OnAdShown();
}

void KyAdDisplayer::OnAdShown() {
    // Handed over only now that Start has filled in the chosen content; the picture keeps its own
    // copy.
    if (KyAdImageBehaviour* image = adImage.Get()) image->SetCurrentAdData(Statics()._currentAdData);

    const std::string_view kind = KyAdTypeName(Statics()._currentAdData.adType);
    Statics()._currentAdData.TrackEvent(&analytics::AnalyticsManager::TrackRewardedShow,
                                        &analytics::AnalyticsManager::TrackInterstitialShow);

    engine::Log::Info(
        "Pew! Pretending to send a GameAnalytics AdEvent because it doesn't actually work in the editor "
        "(AdShown event, AdType '" +
        std::string(kind) + "', AdPlacement '" + Statics()._currentAdData.adPlacement + "')");
}

void KyAdDisplayer::Update() {
    engine::Text* label = closeBtnText.Get();
    if (cooldown > 0.0f) {
        if (label) {
            // Every frame: format on the stack so the label's string keeps its buffer.
            std::array<char, 16> digits{};
            // Rounding up keeps the label from showing 0 while the button is locked: 4.2 reads "5"
            // and 0.1 reads "1".
            const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                           static_cast<long>(std::ceil(cooldown)))
                                 .ptr;
            label->SetText(std::string_view(digits.data(), static_cast<size_t>(end - digits.data())));
        }
        if (isAppPaused) return;
        if (isFirstFrameAfterPause)
            isFirstFrameAfterPause = false;  // that frame's delta spans the time away
        else
            cooldown -= engine::Time::Current().UnscaledDeltaTime();
        // Also taken by the frame that brings the cooldown to 0 or below, so the button unlocks on
        // the next Update.
        return;
    }
    if (label) label->SetText(CLOSE_BTN_TXT);
    if (engine::Button* button = closeBtn.Get()) button->SetEnabled(true);
}

void KyAdDisplayer::OnApplicationFocus(bool hasFocus) {
    isAppPaused = !hasFocus;
    // Set on losing focus, not on regaining it, so the flag is still up at the first focused
    // Update, which clears it without subtracting.
    if (!hasFocus) isFirstFrameAfterPause = true;
}

void KyAdDisplayer::CloseAd() {
    // Unhooked first, so another click before the object is gone cannot run the closing twice.
    if (engine::Button* button = closeBtn.Get()) button->OnClick.Unsubscribe<&KyAdDisplayer::CloseAd>(this);
    if (engine::GameObject* events = eventSystem.Get()) engine::GameObject::Destroy(*events);
    OnAnyAdClosed.Raise();
    // A copy: a callback may ask for the next ad, which must not touch this list mid-run.
    const std::vector<std::function<void()>> callbacks = std::move(On_AdClosed);
    // A moved-from vector is valid but its content is unspecified; clearing makes it surely empty.
    On_AdClosed.clear();
    for (const auto& callback : callbacks) callback();
    // Comes last, so Instance still finds this screen while the callbacks run.
    engine::GameObject::Destroy(gameObject());
}

void KyAdDisplayer::OnDestroy() {
    if (!_isRegistered) return;
    Statics()._instance.Reset();
    // Restored here rather than in CloseAd, so a screen destroyed in another way also unfreezes
    // the game.
    if (engine::Engine::HasCurrent()) engine::Time::Current().SetTimeScale(gameTimeScale);
}

}  // namespace ads
