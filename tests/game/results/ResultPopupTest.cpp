/*
 * Checks the rules of a match result: how the reward follows from outcome, time and life, what the
 * popup shows for it, and when the gold is paid. ShowResult opens the popup and gives it the
 * match's numbers; the Collect button, a direct Collect call or quitting the game then pays. A
 * payout sets the reward to 0, which is what keeps a later click, call or quit from paying again.
 * Balances are compared with the one before the result, and with the file where the gold must
 * already be saved.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/Ship.h"
#include "game/results/ResultFixture.h"

namespace results_test {
namespace {

using match_test::PlayedHaptics;

class ResultPopup : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        BuildScene();
    }

    // Raises the button's event directly, without a press on the screen, so it also reaches the
    // popup after it has closed. The tests use that for late clicks.
    void ClickCollect() { ObjectAt("Card/CollectButton").GetComponent<engine::Button>()->OnClick.Raise(); }

    // Counts over everything played since the list was last cleared, so a test clears it first.
    long CountHaptics(engine::HapticPreset preset) const {
        return std::count(PlayedHaptics().begin(), PlayedHaptics().end(), preset);
    }
};

TEST_F(ResultPopup, RewardTitleAndBreakdownFollowTheOutcome) {
    struct Case {
        const char* Name;
        bool Versus;
        bool Win;
        float Time;
        float LifeLeft;
        float EnemyLifeTaken;
        const char* Title;
        const char* Description;
        int Reward;
    };
    const std::vector<Case> cases = {
        {"versus, player 2 wins", true, false, 30.0f, 40.0f, 60.0f, "P2 WINS",
         "Win Bonus: 0\nTime Bonus: 0\nHP Bonus: 0", 0},
        {"versus, player 1 wins", true, true, 10.0f, 90.0f, 100.0f, "P1 WINS",
         "Win Bonus: 0\nTime Bonus: 0\nHP Bonus: 0", 0},
        {"win at 20 s with half life", false, true, 20.0f, 50.0f, 100.0f, "VICTORY",
         "Win Bonus: 100\nTime Bonus: 80\nHP Bonus: 100", 280},
        {"win after a minute with full life", false, true, 75.0f, 100.0f, 100.0f, "VICTORY",
         "Win Bonus: 100\nTime Bonus: 0\nHP Bonus: 200", 300},
        {"win at 0.4 s truncates 119.2", false, true, 0.4f, 10.0f, 100.0f, "VICTORY",
         "Win Bonus: 100\nTime Bonus: 119\nHP Bonus: 20", 239},
        {"best possible win", false, true, 0.0f, 100.0f, 100.0f, "VICTORY",
         "Win Bonus: 100\nTime Bonus: 120\nHP Bonus: 200", 420},
        {"loss at 45.7 s with 31 % taken", false, false, 45.7f, 0.0f, 31.0f, "FAILURE",
         "Win Bonus: 0\nTime Bonus: 45\nDMG Bonus: 31", 76},
        {"loss after a minute", false, false, 80.0f, 0.0f, 100.0f, "FAILURE",
         "Win Bonus: 0\nTime Bonus: 60\nDMG Bonus: 100", 160},
        {"loss truncates the damage", false, false, 12.9f, 0.0f, 99.9f, "FAILURE",
         "Win Bonus: 0\nTime Bonus: 12\nDMG Bonus: 99", 111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing is collected between the cases, so each new result has to replace the reward of
        // the one before and not add to it.
        ShowResult(c.Versus, c.Win, c.Time, c.LifeLeft, c.EnemyLifeTaken);
        EXPECT_EQ(popup->Reward(), c.Reward);
        EXPECT_EQ(TextAt("Card/Title"), c.Title);
        EXPECT_EQ(TextAt("Card/Description"), c.Description);
        // Runs frames until the count-up is over; straight after ShowResult the label still reads
        // 0.
        EXPECT_EQ(CountedReward(), std::to_string(c.Reward));
        EXPECT_EQ(TextAt("Card/DoubleRewardButton/Caption"), std::to_string(2 * c.Reward));
        EXPECT_EQ(TextAt("Card/CollectButton/Caption"), c.Versus ? "Continue" : "Collect");
        EXPECT_EQ(DoubleRewardButtonShown(), !c.Versus);

        // Read back from the log file, where the last game_finished event must by now be this
        // case's.
        const nlohmann::json finished = LastGameFinished();
        // Versus is reported as complete whichever player won, with a score of 0.
        EXPECT_EQ(finished["level_complete"], c.Versus || c.Win);
        EXPECT_EQ(finished["score"], c.Versus ? 0.0 : static_cast<double>(c.Reward));
        EXPECT_EQ(finished["level_number"], c.Versus ? "Multiplayer" : "Singleplayer");
        EXPECT_TRUE(finished["properties"].empty());
    }
}

// Whatever the numbers, each bonus stays between nothing and the best match's, with no overflow.
TEST_F(ResultPopup, RewardStaysWithinTheBestMatchForAnyNumbers) {
    using game::PopupEndgame;
    // Converting a float outside int's range to int is undefined in C++, so these values must be
    // bounded before the cast. The 3e9 among the cases is a finite example, above the int limit of
    // about 2.1e9.
    constexpr float INF = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float HUGE_VALUE = std::numeric_limits<float>::max();
    // Third is the bonus for life left after a win and for damage done after a loss.
    struct Case {
        bool Versus, Win;
        float Time, LifeLeft, EnemyLifeTaken;
        int WinBonus, TimeBonus, Third;
    };
    // A time below zero counts as 0 s, which earns a win the full 120 and a loss nothing. NaN
    // compares false with everything, so a plain clamp can let it through; here it must give a
    // bonus of 0.
    const Case cases[] = {
        {false, true, HUGE_VALUE, HUGE_VALUE, 0.0f, 100, 0, 200},
        {false, true, -HUGE_VALUE, -HUGE_VALUE, 0.0f, 100, 120, 0},
        {false, true, -INF, INF, 0.0f, 100, 120, 200},
        {false, true, INF, -INF, 0.0f, 100, 0, 0},
        {false, true, NaN, NaN, NaN, 100, 0, 0},
        {false, true, -5.0f, 150.0f, 0.0f, 100, 120, 200},
        {false, false, HUGE_VALUE, 0.0f, HUGE_VALUE, 0, 60, 100},
        {false, false, INF, 0.0f, 3e9f, 0, 60, 100},
        {false, false, -INF, 0.0f, -INF, 0, 0, 0},
        {false, false, NaN, NaN, NaN, 0, 0, 0},
        {true, true, INF, INF, INF, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "versus " << c.Versus << ", win " << c.Win << ", time " << c.Time
                                        << ", life " << c.LifeLeft << ", taken " << c.EnemyLifeTaken);
        const PopupEndgame::Bonuses bonuses =
            PopupEndgame::ComputeBonuses(c.Versus, c.Win, c.Time, c.LifeLeft, c.EnemyLifeTaken);
        EXPECT_EQ(bonuses.Win, c.WinBonus);
        EXPECT_EQ(bonuses.Time, c.TimeBonus);
        EXPECT_EQ(bonuses.Third, c.Third);
    }

    // Through the popup: what it shows and pays, never below nothing.
    const int gold = manager->Gold();
    // The infinities end at the best win, 100 + 120 + 200 = 420, and the doubled offer at 840.
    ShowResult(false, true, -INF, INF, 0.0f);
    EXPECT_EQ(CountedReward(), "420");
    EXPECT_EQ(TextAt("Card/DoubleRewardButton/Caption"), "840");
    // Pays nothing but still ends the result and goes back to the menu.
    popup->Collect(-2);
    EXPECT_EQ(manager->Gold(), gold) << "a negative multiple pays nothing";
    EXPECT_TRUE(InMenu());
}

// Closing the game while the result is up pays the single reward, once, and it is on disk; losing
// focus leaves the result and its doubled offer as they are.
TEST_F(ResultPopup, QuittingWithTheResultUpPaysTheSingleRewardOnce) {
    const int gold = manager->Gold();
    ShowResult(false, true, 20.0f, 50.0f, 100.0f);
    // Only quitting may pay; if losing focus did too, the doubled offer would be gone when the
    // player comes back.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Reward(), 280);
    EXPECT_EQ(manager->Gold(), gold);
    EXPECT_TRUE(DoubleRewardButtonShown());

    // The payout has to reach the file during Quit, which is why the next check opens a second
    // store on it.
    engine.Quit();
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(game::GameManager::GOLD_KEY), gold + 280);
    // With the reward at 0, neither the Collect nor the second Quit below has anything left to
    // pay.
    EXPECT_EQ(popup->Reward(), 0);
    popup->Collect(2);  // a late click or ad close
    engine.Quit();
    EXPECT_EQ(manager->Gold(), gold + 280);
}

// Quitting pays an open result, so after the click it must find the reward already gone: 45 + 31 =
// 76 is added once.
TEST_F(ResultPopup, QuittingAfterTheResultWasCollectedPaysNothingMore) {
    const int gold = manager->Gold();
    ShowResult(false, false, 45.7f, 0.0f, 31.0f);
    ClickCollect();
    engine.Quit();
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(game::GameManager::GOLD_KEY), gold + 76);
}

// No frame runs between the calls and the checks, so alpha and raycast blocking must change inside
// Open itself and not through an animation.
TEST_F(ResultPopup, OpensAndClosesAtOnceAndOnlyClosingBuzzes) {
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(game::Popup::AnyOpen());

    // Drops what was played while the scene was built, so the list holds only what Open adds.
    PlayedHaptics().clear();
    popup->Open(true);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(game::Popup::AnyOpen());
    EXPECT_TRUE(PlayedHaptics().empty());

    popup->Open(false);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(game::Popup::AnyOpen());
    EXPECT_EQ(PlayedHaptics(), std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact});
}

// The first click pays 280 and sets the reward to 0; the second click and the doubled Collect then
// find nothing.
TEST_F(ResultPopup, OnlyTheFirstPayoutOfAResultPays) {
    const int gold = manager->Gold();
    ShowResult(false, true, 20.0f, 50.0f, 100.0f);
    PlayedHaptics().clear();
    ClickCollect();
    ClickCollect();     // a second click on the way out
    popup->Collect(2);  // a rewarded video's close arriving late
    EXPECT_EQ(manager->Gold(), gold + 280);
    // Already on disk, not only in the store's memory.
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetInt(game::GameManager::GOLD_KEY), gold + 280);
    EXPECT_EQ(popup->Reward(), 0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(InMenu());
    // A single buzz shows that the late calls did not close the popup a second time.
    EXPECT_EQ(CountHaptics(engine::HapticPreset::LightImpact), 1);

    // The next result pays again.
    ShowResult(false, false, 80.0f, 0.0f, 100.0f);
    // The spent reward must not block later results: this loss pays 60 + 100 = 160.
    ClickCollect();
    EXPECT_EQ(manager->Gold(), gold + 280 + 160);
}

// Continue is the same button as Collect, with a reward of 0 behind it, so neither the gold nor
// the lifetime total may move.
TEST_F(ResultPopup, VersusContinuePaysNothingAndReturnsToTheMenu) {
    const int gold = manager->Gold();
    const int total = manager->TotalGoldSinceStart();
    ShowResult(true, false, 30.0f, 40.0f, 60.0f);
    ClickCollect();
    EXPECT_EQ(manager->Gold(), gold);
    EXPECT_EQ(manager->TotalGoldSinceStart(), total);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(InMenu());
}

// Matches one after another: each end opens the popup with that match's numbers, Collect pays
// them into gold and the lifetime total, and the menu is back for the next Play.
TEST_F(ResultPopup, EachFinishedMatchOpensThePopupAndCollectPays) {
    // Repeated because state left by one match, such as a ship or an open popup, would show only
    // in the next.
    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE(match);
        const int gold = manager->Gold();
        const int total = manager->TotalGoldSinceStart();
        manager->StartGame();
        RunUntil([&] { return manager->PlayerShip && manager->PlayerShip->Started(); });
        // Asserted again after the wait, so that a match that never starts ends the test here and
        // not in the checks that need a ship.
        ASSERT_TRUE(manager->PlayerShip && manager->PlayerShip->Started());
        EXPECT_FALSE(popup->IsOpen());
        PlayedHaptics().clear();
        manager->EndGame(true);
        // The popup need not be open when EndGame returns, so frames run until it is.
        RunUntil([&] { return popup->IsOpen(); });
        ASSERT_TRUE(popup->IsOpen());
        EXPECT_NE(std::find(PlayedHaptics().begin(), PlayedHaptics().end(), engine::HapticPreset::Success),
                  PlayedHaptics().end());
        EXPECT_EQ(TextAt("Card/Title"), "VICTORY");
        // Ended straight after "FIGHT!" with full life: nearly the best reward.
        const int reward = popup->Reward();
        // 100 for the win and 200 for full life leave at least 110 for time, which allows up to 5
        // s of match.
        EXPECT_GE(reward, 410);
        EXPECT_LE(reward, 420);
        EXPECT_EQ(CountedReward(), std::to_string(reward));

        ClickCollect();
        EXPECT_EQ(manager->Gold(), gold + reward);
        EXPECT_EQ(manager->TotalGoldSinceStart(), total + reward);
        // Gives the return to the menu one frame to finish. The old ship must be gone by then, or
        // the next round's wait for a started ship would end on it at once.
        Frames(1);
        EXPECT_TRUE(InMenu());
        EXPECT_FALSE(manager->PlayerShip);
    }
}

}  // namespace
}  // namespace results_test
