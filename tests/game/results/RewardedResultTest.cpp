/*
 * Presses the doubled-reward button against the real ads manager and ad screen. The press opens a
 * screen that stops game time and counts down from 30; closing it pays the reward twice and
 * returns to the menu. Collecting or quitting first pays the single reward, and the ad's later
 * close then finds nothing left to pay. The parameterised suite covers setups in which no ad can
 * open, where the popup must stay up and remain collectable.
 */
#include <string>

#include "ads/AdScreenTemplate.h"
#include "ads/KyAdDisplayer.h"
#include "ads/KyAdsManager.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/results/ResultFixture.h"

namespace results_test {
namespace {

// The result popup with the game's real ads manager and ad screen.
class RewardedResult : public ResultFixture {
protected:
    // `withTemplate` false leaves the "Prefabs" folder without the ad screen.
    void BuildWithAds(bool withTemplate) {
        // The template is registered before the manager is created, so it is already there
        // whenever the manager looks for it.
        if (withTemplate) ads::AdScreenTemplate::Register(engine.GetResources());
        engine::GameObject::Create("KyAdsManager").AddComponent<ads::KyAdsManager>();
        // BuildScene comes last because the frame it runs also starts the manager created above.
        BuildScene();
    }

    void Click(const std::string& path) { ObjectAt(path).GetComponent<engine::Button>()->OnClick.Raise(); }

    // Dereferences the current ad screen without a check, so call it only while one is up.
    engine::Button& CloseButton() const {
        return *ads::KyAdDisplayer::Instance()
                    ->transform()
                    .Find("CloseBtn")
                    ->gameObject()
                    .GetComponent<engine::Button>();
    }
    const std::string& CloseLabel() const {
        return CloseButton().transform().Find("Text")->gameObject().GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(RewardedResult, WatchingTheVideoPaysTwiceWhenTheAdCloses) {
    BuildWithAds(true);
    const int gold = manager->Gold();
    const int total = manager->TotalGoldSinceStart();
    ShowResult(false, true, 20.0f, 50.0f, 100.0f);

    Click("Card/DoubleRewardButton");
    ads::KyAdDisplayer* screen = ads::KyAdDisplayer::Instance();
    ASSERT_NE(screen, nullptr);
    Frames(1);
    // Game time stands still under the ad, yet the countdown below goes on, so it cannot depend on
    // scaled time.
    EXPECT_EQ(engine::Time::Current().TimeScale(), 0.0f);
    EXPECT_EQ(CloseLabel(), "30");
    // A second press while the ad is up opens nothing more.
    Click("Card/DoubleRewardButton");
    EXPECT_EQ(ads::KyAdDisplayer::Instance(), screen);

    // At 60 frames a second this reaches just past 29 s, one second short of the close button's
    // release. The 62 frames further down carry it just over 30 s.
    Frames(60 * 29);
    EXPECT_FALSE(CloseButton().Enabled());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(manager->Gold(), gold);
    Frames(62);
    ASSERT_TRUE(CloseButton().Enabled());
    EXPECT_EQ(CloseLabel(), "X");

    CloseButton().OnClick.Raise();
    // Twice the 280 this result is worth, paid by the close itself before another frame runs.
    EXPECT_EQ(manager->Gold(), gold + 560);
    EXPECT_EQ(manager->TotalGoldSinceStart(), total + 560);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(InMenu());
    // The ad screen goes away and game time resumes by the next frame, not necessarily within the
    // click.
    Frames(1);
    EXPECT_EQ(ads::KyAdDisplayer::Instance(), nullptr);
    EXPECT_EQ(engine::Time::Current().TimeScale(), 1.0f);
}

TEST_F(RewardedResult, CollectWhileTheAdIsUpPaysOnceAndTheAdsClosePaysNothing) {
    BuildWithAds(true);
    const int gold = manager->Gold();
    ShowResult(false, false, 45.7f, 0.0f, 31.0f);
    Click("Card/DoubleRewardButton");
    ASSERT_NE(ads::KyAdDisplayer::Instance(), nullptr);
    // The ad does not block Collect when its event is raised directly, and the payout is the
    // single 45 + 31 = 76.
    Click("Card/CollectButton");
    EXPECT_EQ(manager->Gold(), gold + 76);

    Frames(60 * 31);
    // Collecting does not take the ad down; it stays through its 30 s countdown until it is
    // closed.
    ASSERT_NE(ads::KyAdDisplayer::Instance(), nullptr);
    CloseButton().OnClick.Raise();
    Frames(1);
    EXPECT_EQ(manager->Gold(), gold + 76);
    EXPECT_TRUE(InMenu());
}

// The video was not watched to its close: quitting pays the single reward, and an ad close that
// still came would pay nothing more.
TEST_F(RewardedResult, QuittingWhileTheAdIsUpPaysTheSingleReward) {
    BuildWithAds(true);
    const int gold = manager->Gold();
    ShowResult(false, true, 20.0f, 50.0f, 100.0f);
    Click("Card/DoubleRewardButton");
    ASSERT_NE(ads::KyAdDisplayer::Instance(), nullptr);
    // The countdown has run out, but that alone earns nothing: the doubled reward depends on the
    // close, so quitting now pays 280.
    Frames(60 * 31);

    engine.Quit();
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(game::GameManager::GOLD_KEY), gold + 280);
    CloseButton().OnClick.Raise();
    EXPECT_EQ(manager->Gold(), gold + 280);
}

// No rewarded video to be had: the doubled reward is lost, the popup stays, Collect still pays.
struct UnavailableAds {
    // Also used as the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* Name;
    // When false the scene is built without ads, and Template is not looked at.
    bool Manager;
    bool Template;
    bool AdsOn;
    const char* Error;  // part of the configuration error's line, if one is expected
};

// The fixture already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RewardedResultWithoutAds : public RewardedResult,
                                 public ::testing::WithParamInterface<UnavailableAds> {};

TEST_P(RewardedResultWithoutAds, CollectStillPays) {
    const UnavailableAds& c = GetParam();
    engine::LogCapture log;
    if (c.Manager)
        BuildWithAds(c.Template);
    else
        BuildScene();
    if (!c.AdsOn) ads::KyAdsManager::ToggleAds(false);
    const int gold = manager->Gold();
    ShowResult(false, true, 20.0f, 50.0f, 100.0f);
    // Drops what building the scene logged, so that the error looked for below must come from
    // pressing the button.
    log.Clear();

    Click("Card/DoubleRewardButton");
    Frames(1);
    EXPECT_EQ(ads::KyAdDisplayer::Instance(), nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Reward(), 280);
    // Error is tested for null before the search, as std::string::find must not be given a null
    // pointer. With a null Error the flag stays false, which is what the check expects.
    bool logged = false;
    for (const engine::LogEntry& entry : log.Entries())
        logged |= entry.Level == engine::LogLevel::Error && c.Error &&
                  entry.Message.find(c.Error) != std::string::npos;
    EXPECT_EQ(logged, c.Error != nullptr);

    Click("Card/CollectButton");
    EXPECT_EQ(manager->Gold(), gold + 280);
    EXPECT_TRUE(InMenu());
}

// The cases stop the video at different points: no manager in the scene, a manager with no ad
// screen to show, and a complete setup with ads switched off.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedResultWithoutAds,
    ::testing::Values(UnavailableAds{"NoAdsManager", false, false, true,
                                     ads::KyAdsManager::MISSING_SCRIPT_ERROR},
                      UnavailableAds{"NoAdScreenTemplate", true, false, true, " -> adDisplayerPrefab = null"},
                      UnavailableAds{"AdsSwitchedOff", true, true, false, nullptr}),
    [](const ::testing::TestParamInfo<UnavailableAds>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace results_test
