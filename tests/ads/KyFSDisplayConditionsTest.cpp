/*
 * Checks when KyFSDisplayConditions lets an interstitial through, by moving the real-time clock
 * and the stored game count and then asking. An installation that has shown no ad waits for a
 * delay counted from the start of the run; after that, an interstitial needs the gap since the
 * last rewarded video and either enough time or enough games since the last interstitial. The
 * rules object keeps its own reference times, while the first-ad mark lives in the prefs, so each
 * test sets the mark, or leaves it out, before making the rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/KyFSDisplayConditions.h"
#include "analytics/AnalyticsStorageHelper.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace ads_test {
namespace {

using ads::KyFSDisplayConditions;
using analytics::AnalyticsStorageHelper;

class KyFSDisplayConditionsTest : public testing_support::EngineFixture {
protected:
    // Moves the real-time clock to `seconds` since the start (frames run at most 1/3 s of game time,
    // the real-time clock takes the whole jump).
    void ClockAt(float seconds) { engine.Step(seconds - engine::Time::Current().RealtimeSinceStartup()); }

    void MarkFirstAdShown() { engine.GetPrefs().SetInt(KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH, 1); }

    // The answer, and the warnings it logged.
    std::pair<bool, std::vector<std::string>> Ask(const KyFSDisplayConditions& rules) {
        // The capture lasts for one question only, so warnings from earlier questions or from
        // creating the rules do not mix in. Other log levels are left out of the result.
        engine::LogCapture log;
        const bool met = rules.AreConditionsMet();
        std::vector<std::string> warnings;
        for (const auto& entry : log.Entries())
            if (entry.Level == engine::LogLevel::Warning) warnings.push_back(entry.Message);
        return {met, warnings};
    }
};

constexpr const char* FIRST_AD_WARNING =
    "! Ad not displayed ! -> delay before first interstitial ad not reached yet: ";
constexpr const char* RV_WARNING = "! Ad not displayed ! -> delay after Rewarded Video not reached yet: ";
constexpr const char* BETWEEN_WARNING =
    "! Ad not displayed ! -> delay or number of level between interstitial ads not reached yet: "
    "DelayBetweenInterstitialAds = ";

// The rules are made at 4 s, yet the warning at 10 s reads 10/30, not 6/30. At 30 s just 26 s have
// passed since creation and no game was added, so the between-interstitials rules would still
// refuse; the first ad is not held to them. The limit is inclusive.
TEST_F(KyFSDisplayConditionsTest, FirstAdOfTheInstallationWaitsForTheDelayFromStart) {
    ClockAt(4.0f);
    const KyFSDisplayConditions rules;  // made after the start: the delay still counts from 0

    ClockAt(10.0f);
    auto [early, earlyWarnings] = Ask(rules);
    EXPECT_FALSE(early);
    EXPECT_EQ(earlyWarnings, std::vector<std::string>{std::string(FIRST_AD_WARNING) + "10/30"});

    ClockAt(30.0f);
    auto [onTime, onTimeWarnings] = Ask(rules);
    EXPECT_TRUE(onTime);
    EXPECT_TRUE(onTimeWarnings.empty());
}

TEST_F(KyFSDisplayConditionsTest, AfterTheFirstAdALaunchAppliesOnlyTheBetweenRules) {
    MarkFirstAdShown();
    // The count at creation is the base for the games rule: 7 - 4 = 3 games, which is exactly
    // enough.
    AnalyticsStorageHelper::SetGameCount(4);
    const KyFSDisplayConditions rules;  // its own creation counts as the last interstitial

    ClockAt(10.0f);
    EXPECT_FALSE(Ask(rules).first);  // neither 30 s nor 3 games since
    AnalyticsStorageHelper::SetGameCount(7);
    auto [met, warnings] = Ask(rules);
    EXPECT_TRUE(met);  // 10 s, far below the first-ad delay, but three games
    EXPECT_TRUE(warnings.empty());
}

TEST_F(KyFSDisplayConditionsTest, RewardedVideoGapRefusesWhateverTheOtherRulesSay) {
    MarkFirstAdShown();
    KyFSDisplayConditions rules;
    ClockAt(100.0f);
    rules.RVDisplayed();
    // At 104.5 s the time since creation would also allow it, so the 4.5 s since the video is what
    // refuses. The single warning shows that no other rule is reported beside it.
    AnalyticsStorageHelper::SetGameCount(50);  // the games rule alone would allow it

    ClockAt(104.5f);
    auto [refused, warnings] = Ask(rules);
    EXPECT_FALSE(refused);
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(RV_WARNING) + "4.5/5"});

    // Exactly 5 s after the video is enough.
    ClockAt(105.0f);
    EXPECT_TRUE(Ask(rules).first);
}

TEST_F(KyFSDisplayConditionsTest, BetweenInterstitialsEitherTimeOrGamesSuffices) {
    MarkFirstAdShown();
    KyFSDisplayConditions rules;
    ClockAt(200.0f);
    AnalyticsStorageHelper::SetGameCount(7);
    rules.InterstitialDisplayed();

    struct Case {
        float clock;
        int gameCount;
        bool allowed;
        std::string warning;
    };
    // Differences are taken from 200 s and game 7: 215 s with game 9 is 15 s and 2 games, refused,
    // while game 10 makes 3 games and passes. The times rise because ClockAt cannot go back; the
    // game count can, since it is set directly.
    const std::vector<Case> cases = {
        {215.0f, 9, false, std::string(BETWEEN_WARNING) + "15/30 || LevelsBetweenInterstitials = 2/3"},
        {215.0f, 10, true, ""},
        {229.5f, 7, false, std::string(BETWEEN_WARNING) + "29.5/30 || LevelsBetweenInterstitials = 0/3"},
        {230.0f, 7, true, ""},
    };
    for (const Case& c : cases) {
        ClockAt(c.clock);
        AnalyticsStorageHelper::SetGameCount(c.gameCount);
        // Asking changes nothing in the rules: after the allowed answer at 215 s, the next case
        // still measures 29.5 s from 200 s. Only InterstitialDisplayed restarts the wait.
        auto [met, warnings] = Ask(rules);
        EXPECT_EQ(met, c.allowed) << "clock " << c.clock << ", games " << c.gameCount;
        EXPECT_EQ(warnings, c.allowed ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

TEST_F(KyFSDisplayConditionsTest, MinusOneGapIsTheDefaultButShiftsTheLastRewardedVideo) {
    MarkFirstAdShown();
    ClockAt(50.0f);
    // The last argument, -1, selects the default gap of 5 s, but it also places the last rewarded
    // video 1 s after creation, at 51 s. At 50 s the elapsed time is therefore 50 - 51 = -1, at
    // 55.75 s it is 4.75 and still too short, and at 56 s it reaches 5.
    const KyFSDisplayConditions rules(30, 0, 3, -1);  // no between-interstitial wait

    ClockAt(50.0f);
    EXPECT_EQ(Ask(rules).second, std::vector<std::string>{std::string(RV_WARNING) + "-1/5"});
    ClockAt(55.75f);
    EXPECT_FALSE(Ask(rules).first);
    ClockAt(56.0f);
    EXPECT_TRUE(Ask(rules).first);
}

TEST_F(KyFSDisplayConditionsTest, EitherKindOfAdMarksTheInstallation) {
    using Show = std::function<void(KyFSDisplayConditions&)>;
    for (const Show& show :
         {Show(&KyFSDisplayConditions::InterstitialDisplayed), Show(&KyFSDisplayConditions::RVDisplayed)}) {
        // The mark is removed in each round, otherwise the one left by the first kind of ad would
        // let the second pass without writing anything.
        engine.GetPrefs().DeleteKey(KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH);
        KyFSDisplayConditions rules;
        show(rules);
        EXPECT_EQ(engine.GetPrefs().GetInt(KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH), 1);
    }
}

}  // namespace
}  // namespace ads_test
