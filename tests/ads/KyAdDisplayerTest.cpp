/*
 * Plays full-screen ads through KyAdsManager on a stepped engine and checks the life of the screen
 * they open: the countdown on the close button, the close itself and what is put back afterwards.
 * A test shows an ad, steps the engine until the cooldown has run out, clicks close and steps once
 * more, since the screen goes away only on a frame after the click. Close callbacks run inside the
 * click, so they can be checked before that frame. Cooldowns are waited out with one extra STEP (a
 * quarter second), because the button opens on the frame after the time has run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "ads/KyAdImageBehaviour.h"
#include "ads/KyFSDisplayConditions.h"
#include "data/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/GameSounds.h"

namespace ads_test {
namespace {

using ads::KyAdDisplayer;
using ads::KyAdsManager;

class KyAdDisplayerTest : public AdsFixture {
protected:
    KyAdDisplayerTest() { SetUpAds(); }

    engine::Time& GameTime() const { return engine::Time::Current(); }
    int closed = 0;
    // The callback writes to this fixture, so it must not outlive the test. One counter serves all
    // the ads a test shows.
    KyAdsManager::AdClosedCallback CountClose() {
        return [this] { ++closed; };
    }
    // Calls the picture's handler directly, with default pointer data and no pointer press before
    // it, so the tests need no screen position. The ad screen must be open, as nothing here checks
    // for null.
    void ReleaseOnPicture() const {
        engine::PointerEventData data;
        Screen()->gameObject().GetComponentInChildren<ads::KyAdImageBehaviour>()->OnPointerUp(data);
    }
};

TEST_F(KyAdDisplayerTest, RewardedVideoCountsDownFromThirtyThenCloses) {
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Label(), "30");
    EXPECT_FALSE(CloseButton().Enabled());

    engine.Step(STEP);
    EXPECT_EQ(GameTime().TimeScale(), 0.0f);
    EXPECT_EQ(Label(), "30");  // shown before the frame's time comes off
    Advance(0.5f);
    EXPECT_EQ(Label(), "30");  // 29.5 left: whole seconds, rounded up
    Advance(0.25f);
    EXPECT_EQ(Label(), "30");  // 29.25 left, shown before this frame took its time
    engine.Step(STEP);
    EXPECT_EQ(Label(), "29");

    Advance(28.75f);  // 0.25 s of viewing left
    EXPECT_EQ(Label(), "1");
    // A click on the disabled button must neither close the screen nor be remembered for later:
    // closed is still 0 here and exactly 1 after the click that counts.
    ClickClose();
    EXPECT_EQ(closed, 0);

    engine.Step(STEP);  // the last quarter second comes off
    engine.Step(STEP);
    EXPECT_EQ(Label(), KyAdDisplayer::CLOSE_BTN_TXT);
    EXPECT_TRUE(CloseButton().Enabled());
    ClickClose();
    EXPECT_EQ(closed, 1);
    engine.Step(STEP);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(GameTime().TimeScale(), 1.0f);
}

TEST_F(KyAdDisplayerTest, CloseCooldownsApplyToLaterScreensAndNegativeMeansDefault) {
    // The first value is for interstitials, the second for rewarded videos. The 2 shows up below
    // as the interstitial's label, while the -1 leaves the rewarded video at its default of 30.
    KyAdsManager::SetAdCloseButtonCooldown(2.0f, -1.0f);
    // This flag and the four zeros are set before the show so that the display conditions let the
    // interstitial appear.
    engine.GetPrefs().SetInt(ads::KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH, 1);
    KyAdsManager::SetFSDisplayConditions(0, 0, 0, 0);

    KyAdsManager::ShowInterstitial(CountClose(), "between-games");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Label(), "2");
    // Two seconds are eight frames of a quarter second; the ninth finds the time used up and opens
    // the button.
    Advance(2.25f);
    ClickClose();
    engine.Step(STEP);
    EXPECT_EQ(closed, 1);

    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    EXPECT_EQ(Screen()->MinCloseTimeCurrentAd(), KyAdDisplayer::DEFAULT_MIN_CLOSE_TIME_RV);
    EXPECT_EQ(Label(), "30");
}

// The close is heard, once per screen, and not at all with the effects switched off.
TEST_F(KyAdDisplayerTest, ClosingPlaysTheCloseSoundUnlessEffectsAreOff) {
    game::GameSounds::Load();
    const engine::Audio& audio = engine::Audio::Current();
    const engine::SoundId closeSound = game::GameSounds::IdOf(game::GameSounds::Cue::AdClosed);
    KyAdsManager::SetAdCloseButtonCooldown(-1.0f, 0.5f);
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        data::DataManager::EnableSFX().SetValue(effects);
        // Read again in each round, because the count carries over from the round before: the
        // second round expects no change, not zero.
        const int before = audio.PlayCount(closeSound);
        KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
        Advance(0.75f);
        EXPECT_EQ(audio.PlayCount(closeSound), before);
        ClickClose();
        // The screen is still there until the next step, so a second click can reach it; the count
        // must not rise again.
        ClickClose();
        EXPECT_EQ(audio.PlayCount(closeSound), before + (effects ? 1 : 0));
        engine.Step(STEP);
    }
}

TEST_F(KyAdDisplayerTest, CountdownStopsWhileUnfocusedAndTheReturnFrameCountsNothing) {
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    Advance(17.5f);
    // 30 - 17.5 - 0.1 = 12.4, which the label rounds up to 13. The odd step is not exact in
    // binary, hence the tolerance below.
    engine.Step(0.1f);  // 12.4 s left
    const float left = Screen()->Cooldown();
    ASSERT_NEAR(left, 12.4f, 1e-4f);

    engine.SetApplicationFocus(false);
    // 180 steps of about a third of a second. None of them may come off, so the value is compared
    // exactly.
    for (int i = 0; i < 180; ++i) engine.Step(STEP * 1.33f);  // about a minute away
    EXPECT_EQ(Screen()->Cooldown(), left);
    EXPECT_EQ(Label(), "13");

    engine.SetApplicationFocus(true);
    // The first frame after the return is left out of the countdown; the one after it takes its
    // normal STEP off again.
    engine.Step(STEP);
    EXPECT_EQ(Screen()->Cooldown(), left);
    engine.Step(STEP);
    EXPECT_FLOAT_EQ(Screen()->Cooldown(), left - STEP);
}

TEST_F(KyAdDisplayerTest, CallbacksRunFrozenThenTheSavedTimeScaleReturns) {
    // A scale other than 1 shows that the screen restores what it found and not a fixed value.
    GameTime().SetTimeScale(0.5f);
    KyAdsManager::SetAdCloseButtonCooldown(1.0f, 1.0f);
    std::vector<float> scalesSeen;
    KyAdsManager::ShowRewardedVideo(
        [&scalesSeen] {
            scalesSeen.push_back(engine::Time::Current().TimeScale());
            engine::Time::Current().SetTimeScale(3.0f);  // overwritten by the saved scale
        },
        "not-specified");
    Advance(1.25f);
    EXPECT_EQ(GameTime().TimeScale(), 0.0f);
    ClickClose();
    // Comparing the whole list proves both that the callback saw a frozen game and that it ran
    // once, before any further step.
    EXPECT_EQ(scalesSeen, std::vector<float>{0.0f});
    engine.Step(STEP);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(GameTime().TimeScale(), 0.5f);
}

TEST_F(KyAdDisplayerTest, CreatesAnEventSystemOnlyWhenTheSceneHasNone) {
    auto eventSystems = [] {
        return engine::Engine::Current().Scenes().FindFirstObjectOfType<engine::EventSystem>() != nullptr;
    };
    KyAdsManager::SetAdCloseButtonCooldown(1.0f, 1.0f);
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    EXPECT_TRUE(eventSystems());
    Advance(1.25f);
    ClickClose();
    engine.Step(STEP);
    EXPECT_FALSE(eventSystems());  // the screen's own goes with it

    // Second half: the scene brings its own event system, which must survive the closing of the
    // screen.
    engine::GameObject& own = engine::GameObject::Create("EventSystem");
    own.AddComponent<engine::EventSystem>();
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    Advance(1.25f);
    ClickClose();
    engine.Step(STEP);
    EXPECT_NE(own.GetComponent<engine::EventSystem>(), nullptr);
}

TEST_F(KyAdDisplayerTest, ShownAndClickEventsReachAnalyticsAndTheLinkOpens) {
    // Made before the ad is shown, so that it also hears the line logged for the shown event.
    engine::LogCapture log;
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    engine.Step(STEP);
    const float left = Screen()->Cooldown();
    ReleaseOnPicture();
    ReleaseOnPicture();

    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{GOOD_LINK, GOOD_LINK}));
    EXPECT_NE(Screen(), nullptr);
    // Clicks on the picture neither close the ad nor shorten the wait.
    EXPECT_EQ(Screen()->Cooldown(), left);
    std::vector<std::string> names;
    for (const auto& event : AnalyticsEvents()) {
        names.push_back(event["name"]);
        EXPECT_EQ(event["fields"]["ad_tag"], "Fake_RewardedVideo");
        EXPECT_EQ(event["fields"]["ad_network_name"], KyAdsManager::AD_SDK_NAME);
        EXPECT_EQ(event["fields"]["ad_placement"], "not-specified");
    }
    // Also guards the loop above, which would pass on an empty list of events.
    EXPECT_EQ(names, (std::vector<std::string>{"rewarded_show", "rewarded_click", "rewarded_click"}));
    EXPECT_EQ(
        CountLines(log, engine::LogLevel::Info,
                   "Pew! Pretending to send a GameAnalytics AdEvent because it doesn't actually work in the "
                   "editor (AdShown event, AdType 'Fake_RewardedVideo', AdPlacement 'not-specified')"),
        1);
    EXPECT_EQ(CountLines(log, engine::LogLevel::Info,
                         "(AdClick event, AdType: 'Fake_RewardedVideo', AdPlacement: 'not-specified')"),
              2);
}

}  // namespace
}  // namespace ads_test
