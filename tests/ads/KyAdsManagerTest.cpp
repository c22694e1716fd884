/*
 * Drives the static KyAdsManager calls through a simulated engine and checks which requests open a
 * screen, which are refused or dropped, and what is logged or thrown. The usual path is SetUpAds,
 * a Show call, Advance until the close button can be used, ClickClose, then one Step before the
 * screen is seen to be gone. That Step moves the clock by STEP (0.25 s), so it counts in the
 * elapsed times expected here. The close callbacks share one counter, except where two requests
 * have to be told apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "ads/KyAdsError.h"
#include "ads/KyFSDisplayConditions.h"

namespace ads_test {
namespace {

using ads::KyAdsError;
using ads::KyAdsManager;

class KyAdsManagerTest : public AdsFixture {
protected:
    // An installation that has shown ads before, so the first-ad delay is out of the way.
    void MarkFirstAdShown() {
        engine.GetPrefs().SetInt(ads::KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH, 1);
    }

    int closed = 0;
    // The callback holds `this`, so it may run only while the fixture lives. Callbacks made here
    // add to the same counter, which tells how often ads closed but not which ad it was.
    KyAdsManager::AdClosedCallback CountClose() {
        return [this] { ++closed; };
    }
};

// Without a manager the enabled query and SkipCloseButtonCooldown still work, while the Show calls
// and the setters throw. The message is the bare MISSING_SCRIPT_ERROR, with no reason appended as
// in the next test. The query is repeated at the end because the failed ToggleAds(false) must
// leave ads enabled.
TEST_F(KyAdsManagerTest, EveryRequestBeforeAManagerExistsThrows) {
    EXPECT_TRUE(KyAdsManager::AreAdsEnabled());
    KyAdsManager::SkipCloseButtonCooldown();
    try {
        KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
        // FAIL() records the failure and returns from the test, so the catch below cannot hide a
        // missing error.
        FAIL() << "no error";
    } catch (const KyAdsError& error) {
        EXPECT_STREQ(error.what(), KyAdsManager::MISSING_SCRIPT_ERROR);
    }
    EXPECT_THROW(KyAdsManager::ToggleAds(false), KyAdsError);
    EXPECT_THROW(KyAdsManager::SetFSDisplayConditions(1, 2, 3, 4), KyAdsError);
    EXPECT_THROW(KyAdsManager::SetAdCloseButtonCooldown(1, 2), KyAdsError);
    EXPECT_THROW(KyAdsManager::ShowInterstitial(nullptr, "x"), KyAdsError);
    EXPECT_TRUE(KyAdsManager::AreAdsEnabled());
}

// An ad is written but no template is registered, so content is not what is lacking. Creation
// itself must not throw; the error surfaces again at each request, with a suffix naming the part
// that is null.
TEST_F(KyAdsManagerTest, MissingTemplateIsLoggedAtCreationAndThrownAtEveryAdRequest) {
    WriteGoodFakeAd();
    {
        engine::LogCapture log;
        CreateManager();  // the scene goes on loading
        EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "KyAdDisplayer prefab is missing"), 1);
    }
    try {
        KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
        FAIL() << "no error";
    } catch (const KyAdsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string(KyAdsManager::MISSING_SCRIPT_ERROR) + " -> adDisplayerPrefab = null");
    }
    // The creation hook stopped before making the rules.
    try {
        KyAdsManager::ShowInterstitial(CountClose(), "not-specified");
        FAIL() << "no error";
    } catch (const KyAdsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string(KyAdsManager::MISSING_SCRIPT_ERROR) + " -> fsDisplayConditions = null");
    }
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(closed, 0);
}

TEST_F(KyAdsManagerTest, RewardedVideoWhileAScreenIsUpIsDroppedButStillRecorded) {
    MarkFirstAdShown();
    SetUpAds();
    KyAdsManager::SetAdCloseButtonCooldown(1.0f, 1.0f);
    Advance(60.0f);
    KyAdsManager::ShowRewardedVideo(CountClose(), "first");
    ads::KyAdDisplayer* first = Screen();
    ASSERT_NE(first, nullptr);
    Advance(1.5f);

    // A counter of its own shows that the dropped request's callback is lost, not queued: it is
    // still 0 after the first screen has closed.
    int secondClosed = 0;
    KyAdsManager::ShowRewardedVideo([&secondClosed] { ++secondClosed; }, "second");
    EXPECT_EQ(Screen(), first);
    Advance(4.0f);
    ClickClose();
    engine.Step(STEP);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(secondClosed, 0);

    // 5.75 s after the shown video, but only 4.25 s after the dropped one, which counts.
    engine::LogCapture log;
    KyAdsManager::ShowInterstitial(CountClose(), "between-games");
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(
        CountLines(log, engine::LogLevel::Warning, "delay after Rewarded Video not reached yet: 4.25/5"), 1);
}

TEST_F(KyAdsManagerTest, InterstitialWithinTheGapAfterARewardedVideoIsRefused) {
    MarkFirstAdShown();
    SetUpAds();
    // With a 1 s cooldown, the 1.5 s advance after the video is enough for ClickClose to work.
    KyAdsManager::SetAdCloseButtonCooldown(1.0f, 1.0f);
    Advance(60.0f);  // well past the between-interstitial time
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    Advance(1.5f);
    ClickClose();
    engine.Step(STEP);
    ASSERT_EQ(Screen(), nullptr);
    ASSERT_EQ(closed, 1);

    {
        // 1.5 s plus one Step makes 1.75 s since the video, under the 5 s gap, so the refusal
        // comes from the rewarded-video rule alone.
        engine::LogCapture log;
        KyAdsManager::ShowInterstitial(CountClose(), "between-games");
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, "delay after Rewarded Video not reached yet"),
                  1);
    }
    Advance(3.5f);  // 5.25 s after the video
    KyAdsManager::ShowInterstitial(CountClose(), "between-games");
    EXPECT_NE(Screen(), nullptr);
    // Still 1: the refused interstitial did not run its callback, and the one now open has not
    // been closed.
    EXPECT_EQ(closed, 1);
}

TEST_F(KyAdsManagerTest, AdsSwitchedOffOpenNothingAndCallNothing) {
    SetUpAds();
    KyAdsManager::ToggleAds(false);
    EXPECT_FALSE(KyAdsManager::AreAdsEnabled());
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    KyAdsManager::ShowInterstitial(CountClose(), "not-specified");
    // The wait would reveal a request that was merely postponed. Neither is, and no callback runs
    // in place of the ad.
    Advance(40.0f);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(closed, 0);

    KyAdsManager::ToggleAds(true);
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");
    EXPECT_NE(Screen(), nullptr);
}

// A null callback costs one error line, not the ad itself.
TEST_F(KyAdsManagerTest, RewardedVideoWithoutACallbackStillShowsAndSaysSo) {
    SetUpAds();
    engine::LogCapture log;
    KyAdsManager::ShowRewardedVideo(nullptr, "not-specified");
    EXPECT_NE(Screen(), nullptr);
    EXPECT_EQ(CountLines(log, engine::LogLevel::Error,
                         "You are showing a Rewarded Video Ad, but you did not implement any reward"),
              1);
}

TEST_F(KyAdsManagerTest, InterstitialAllowedWhileAScreenIsUpOpensNothingButCounts) {
    SetUpAds();
    // No first-ad delay, 10 s or 100 games between interstitials, and no gap after a rewarded
    // video, which leaves the 10 s wait as the rule that decides.
    KyAdsManager::SetFSDisplayConditions(0, 10, 100, 0);
    Advance(1.0f);
    KyAdsManager::ShowRewardedVideo(CountClose(), "not-specified");  // also the installation's first ad
    ads::KyAdDisplayer* rewarded = Screen();
    Advance(10.0f);

    int interstitialClosed = 0;
    const auto countInterstitial = [&interstitialClosed] { ++interstitialClosed; };
    engine::LogCapture log;
    KyAdsManager::ShowInterstitial(countInterstitial, "between-games");  // allowed: 11 s since the rules
    EXPECT_EQ(Screen(), rewarded);
    EXPECT_EQ(log.Entries().size(), 0u);

    KyAdsManager::ShowInterstitial(countInterstitial, "between-games");  // the dropped one was counted
    // The elapsed time is back to 0 although nothing opened, so an approved interstitial restarts
    // the wait even when another screen blocks it.
    EXPECT_EQ(CountLines(log, engine::LogLevel::Warning,
                         "DelayBetweenInterstitialAds = 0/10 || LevelsBetweenInterstitials = 0/100"),
              1);
    Advance(30.0f);
    ClickClose();
    engine.Step(STEP);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(interstitialClosed, 0);
}

}  // namespace
}  // namespace ads_test
