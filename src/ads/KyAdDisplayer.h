#pragma once
#include <functional>
#include <vector>

#include "ads/KyAdData.h"
#include "ads/KyEventSystemTemplate.h"
#include "ads/KyFakeAdContent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/resources/Template.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace ads {

class KyAdImageBehaviour;

// The full-screen fake ad. Freezes the game while it is up and unlocks its close button after a
// minimum viewing time of real, focused time. At most one is live.
class KyAdDisplayer : public engine::Component {
public:
    static constexpr const char* CLOSE_BTN_TXT = "X";
    static constexpr float DEFAULT_MIN_CLOSE_TIME_INTERSTITIAL = 5.0f;
    static constexpr float DEFAULT_MIN_CLOSE_TIME_RV = 30.0f;

    // Run once, in order, when the screen closes, while the time scale is still 0.
    std::vector<std::function<void()>> On_AdClosed;
    // Any ad screen closing, before its own callbacks: for the game's close sound.
    static inline engine::Event<> OnAnyAdClosed;

    static KyAdDisplayer* Instance();
    // The ad the next screen shows; read by the screen when it is created.
    static void SetCurrentAdData(const KyAdData& data);
    // Negative values stand for the defaults. Applies to screens opened afterwards.
    static void SetAdCloseButtonCooldown(float interstitialCloseCooldown, float rvCloseCooldown);

    // Authored in the template.
    void SetAdImage(KyAdImageBehaviour& image);
    void SetCloseBtn(engine::Button& button);
    void SetEventSystemPrefab(const engine::Template<KyEventSystemTemplate>* prefab) {
        eventSystemPrefab = prefab;
    }

    float Cooldown() const { return cooldown; }
    float MinCloseTimeCurrentAd() const { return minCloseTimeCurrentAd; }
    // The closer: the close button's click, or at once when there is no fake ad to show.
    void CloseAd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    void InitCloseButton();
    static void LoadAdList();
    void InitEventSystem();
    void OnAdShown();

    // The fake-ad list points into one engine's resources: a new engine starts this state afresh
    // (engine::PerEngine).
    struct StaticState {
        engine::Handle<KyAdDisplayer> _instance;
        KyAdData _currentAdData;
        std::vector<const KyFakeAdContent*> adList;
        float minCloseTimeInterstitial = -1.0f;
        float minCloseTimeRV = -1.0f;
    };
    static StaticState& Statics();

    engine::Handle<KyAdImageBehaviour> adImage;
    engine::Handle<engine::Button> closeBtn;
    const engine::Template<KyEventSystemTemplate>* eventSystemPrefab = nullptr;
    engine::Handle<engine::GameObject> eventSystem;
    bool isAppPaused = false;
    bool isFirstFrameAfterPause = false;
    float gameTimeScale = 1.0f;
    engine::Handle<engine::Text> closeBtnText;
    float minCloseTimeCurrentAd = 0.0f;
    float cooldown = 0.0f;
    bool _isRegistered = false;
};

}  // namespace ads
