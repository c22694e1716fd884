/*
 * Follows a video offer through its cycle: watched videos are counted in the preferences, and the
 * last one pays out, resets the count and stores the moment when the offer opens again. DoPurchase
 * asks the registered adapter for a video, and the test plays the viewer by calling Finish, which
 * leads back to the step or completion callback. The stored keys end in the offer's ID, so the
 * same offer object can be used across engine restarts. The wall clock moves when a test advances
 * it, which lets moments be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffersFixture.h"
#include "VideoAdapter.h"
#include "analytics/PackageOrveshAdapter.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "offers/RVPurchaseConfig.h"
#include "support/DateTimes.h"

namespace offers_test {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using offers::RVPurchaseConfig;

class RVPurchaseConfigTest : public OffersFixture {
protected:
    // Three videos, then a lock of four hours. The object outlives Restart(), while its progress
    // is read from whichever engine is running.
    RVPurchaseConfig offer = Offer(3, 4.0f);
    int paid = 0;
    int steps = 0;

    static RVPurchaseConfig Offer(int videos, float hours) {
        RVPurchaseConfig made;
        made.ID = "coins";
        made.RVCount = videos;
        made.HoursDelay = hours;
        return made;
    }

    // Asks for a video the way the tile does, counting the continuations.
    void Buy(const RVPurchaseConfig& config) {
        config.DoPurchase([this] { ++paid; }, [this] { ++steps; }, "Shop");
    }
    engine::Prefs& Prefs() { return engine->GetPrefs(); }
    std::string StoredResetText() { return Prefs().GetString("ZQ_RVPur_Rst_coins"); }
};

TEST_F(RVPurchaseConfigTest, ASingleVideoOfferIsFreeCompletesOnItsVideoAndLocksForItsDelay) {
    VideoAdapter& adapter = VideoAdapter::Register();
    const RVPurchaseConfig single = Offer(1, 2.0f);
    EXPECT_TRUE(single.CanPurchase());
    EXPECT_EQ(single.GetPrice(), "FREE!");

    Buy(single);
    ASSERT_EQ(adapter.Videos.size(), 1u);
    EXPECT_EQ(adapter.Videos[0].Placement, "RVPurchasecoins");
    // With one video the first is also the last: it counts as a payment and not as a step.
    adapter.Finish(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(single.RV_Done(), 0);
    EXPECT_EQ(single.Reset_date(), DateTime::Now().AddHours(2.0));
    EXPECT_FALSE(single.CanPurchase());
    EXPECT_EQ(single.GetPrice(), "2h 00min");

    // 119 of the 120 minutes leave exactly 60 seconds. The next advance leaves 0.5 s, which shows
    // as 0s but is still locked: the label drops fractions while the lock compares the exact
    // moment.
    wallClock.Advance(TimeSpan::FromMinutes(119));
    EXPECT_EQ(single.GetPrice(), "60s");
    wallClock.Advance(TimeSpan::FromSeconds(59.5));
    EXPECT_EQ(single.GetPrice(), "0s");
    EXPECT_FALSE(single.CanPurchase());
    wallClock.Advance(TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(single.CanPurchase()) << "available again the moment the lock ends";
    EXPECT_EQ(single.GetPrice(), "FREE!");
}

TEST_F(RVPurchaseConfigTest, EachWatchedVideoIsAStepAndTheLastCompletesTheCycle) {
    VideoAdapter& adapter = VideoAdapter::Register();
    std::vector<std::string> prices;
    for (int video = 0; video < 3; ++video) {
        // The price is taken before the video, so the readings run from 0/3 to 2/3; after the
        // third video the countdown takes the place of the count.
        prices.push_back(offer.GetPrice());
        Buy(offer);
        adapter.Finish(true);
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"0/3", "1/3", "2/3"}));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Prefs().GetInt("ZQ_RVPurchase_Amount_coins", -1), 0);

    // The reset moment is stored as a local stamp: the 64-bit form with bit 63 set, so negative.
    const DateTime reset = DateTime::Now().AddHours(4.0);
    EXPECT_EQ(StoredResetText(), std::to_string(reset.ToBinary()));
    EXPECT_EQ(StoredResetText()[0], '-');
    EXPECT_EQ(offer.Reset_date(), reset);
    EXPECT_EQ(offer.Reset_date().Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(offer.GetPrice(), "4h 00min");
    EXPECT_EQ(offer.TransactionType(), offers::PurchaseConfig::CurrencyTransactionType::RV);
}

TEST_F(RVPurchaseConfigTest, AVideoNotWatchedToTheEndChangesNothing) {
    VideoAdapter& adapter = VideoAdapter::Register();
    Buy(offer);
    adapter.Finish(false);
    EXPECT_EQ(offer.RV_Done(), 0);
    EXPECT_EQ(paid + steps, 0);
    // Keys are checked, not just values: a video broken off writes nothing, not even a 0.
    EXPECT_FALSE(Prefs().HasKey("ZQ_RVPurchase_Amount_coins"));
    EXPECT_FALSE(Prefs().HasKey("ZQ_RVPur_Rst_coins"));
}

TEST_F(RVPurchaseConfigTest, WithoutVideosTheErrorIsLoggedAndTheOfferKeepsItsState) {
    for (const bool gameAdapter : {false, true}) {
        // Each round gets a new engine: the first has no adapter, the second has
        // PackageOrveshAdapter, and both end in the same single error line.
        Restart();
        engine::LogCapture log;
        if (gameAdapter) analytics::PackageOrveshAdapter::RegisterAdapter();
        Buy(offer);
        EXPECT_EQ(CountLines(log, engine::LogLevel::Error, "No Nimbrel, RV System not implemented"), 1);
        EXPECT_EQ(paid + steps, 0);
        EXPECT_EQ(offer.RV_Done(), 0);
        EXPECT_TRUE(offer.CanPurchase());
    }
}

TEST_F(RVPurchaseConfigTest, ProgressAndTheLockSurviveARestart) {
    VideoAdapter* adapter = &VideoAdapter::Register();
    Buy(offer);
    adapter->Finish(true);
    Restart();
    EXPECT_EQ(offer.GetPrice(), "1/3");

    // Each engine registers its own adapter at start-up.
    adapter = &VideoAdapter::Register();
    for (int video = 0; video < 2; ++video) {
        Buy(offer);
        adapter->Finish(true);
    }
    EXPECT_EQ(paid, 1);
    // The lock is a stored moment, not a running timer, so time counts across restarts: 4 h less
    // 30 min leaves 3 h 30 min, and 210 min more reach its end exactly.
    wallClock.Advance(TimeSpan::FromMinutes(30));
    Restart();
    EXPECT_FALSE(offer.CanPurchase());
    EXPECT_EQ(offer.GetPrice(), "3h 30min");

    wallClock.Advance(TimeSpan::FromMinutes(210));
    Restart();
    EXPECT_TRUE(offer.CanPurchase());
    EXPECT_EQ(offer.GetPrice(), "0/3");
}

TEST_F(RVPurchaseConfigTest, ContinuationsBelongToTheEngineTheyWereGivenUnder) {
    VideoAdapter::Register();
    const RVPurchaseConfig single = Offer(1, 1.0f);
    // No result is delivered here, so the callbacks are still waiting when the engine ends.
    Buy(single);
    Restart();
    // A result reaching the offer under the new engine counts, but calls no tile of the old one.
    single.OnRVDone(true);
    EXPECT_EQ(paid + steps, 0);
    EXPECT_FALSE(single.CanPurchase());
}

TEST_F(RVPurchaseConfigTest, AStoredResetTextThatIsNoMomentReadsAsNow) {
    struct Case {
        const char* Text;
        bool Reported;
    };
    const std::vector<Case> cases = {
        {"0", false},  // what a fresh install reads
        {"abc", true},
        {"12abc", true},
        {"", true},
        {"-1", true},                    // both kind bits set
        {"9223372036854775807", true},   // a UTC stamp beyond the calendar
        {"99999999999999999999", true},  // beyond 64 bits
    };
    for (const Case& c : cases) {
        Restart();
        Prefs().SetString("ZQ_RVPur_Rst_coins", c.Text);
        engine::LogCapture log;
        // The calls below read the stored text repeatedly, yet a bad one is warned of once.
        // Reading it as now leaves the offer open instead of locked.
        EXPECT_TRUE(offer.CanPurchase()) << c.Text;
        EXPECT_EQ(offer.Reset_date(), DateTime::Now()) << c.Text;
        EXPECT_EQ(offer.GetPrice(), "0/3") << c.Text;
        const int expected = c.Reported ? 1 : 0;
        EXPECT_EQ(CountLines(log, engine::LogLevel::Warning, "\"ZQ_RVPur_Rst_coins\""), expected)
            << c.Text << ": reported once, however often it is read";
    }
    // A stamp that is a moment counts even when written as a universal time.
    Prefs().SetString("ZQ_RVPur_Rst_coins", std::to_string(DateTime::UtcNow().AddHours(1.0).ToBinary()));
    EXPECT_EQ(offer.GetPrice(), "60min 00s");
}

TEST(RVPurchaseConfigTimerTest, TheCountdownTakesTheFirstUnitItExceeds) {
    struct Case {
        TimeSpan Span;
        bool IgnoreSeconds;
        const char* Text;
    };
    const auto at = [](int days, int hours, int minutes, double seconds) {
        return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
               TimeSpan::FromSeconds(seconds);
    };
    // Exactly 24 hours stay in hours, while one second more becomes 1d 00h. Smaller parts are cut,
    // not rounded, so 30.9 s is 30s. With IgnoreSeconds the form stops at hours and minutes, and 3
    // min 9 s becomes 0h 03min.
    const std::vector<Case> cases = {
        {at(2, 5, 30, 0), false, "2d 05h"},   {at(1, 0, 0, 1), false, "1d 00h"},
        {at(1, 0, 0, 0), false, "24h 00min"}, {at(0, 5, 7, 59), false, "5h 07min"},
        {at(0, 1, 0, 0), false, "60min 00s"}, {at(0, 0, 3, 9.9), false, "3min 09s"},
        {at(0, 0, 1, 0), false, "60s"},       {at(0, 0, 0, 42), false, "42s"},
        {at(0, 0, 0, 30.9), false, "30s"},    {at(0, 0, 3, 9), true, "0h 03min"},
        {at(3, 0, 0, 0), true, "3d 00h"},     {TimeSpan(), false, "0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVPurchaseConfig::ToTimerString(c.Span, c.IgnoreSeconds), c.Text) << c.Span.Ticks();
}

}  // namespace
}  // namespace offers_test
