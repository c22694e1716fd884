/*
 * Checks the bridge between game code and an analytics adapter, first with none registered, then
 * with a recording one, and finally with the adapter that forwards to Orvesh. Calls go to the
 * single registered adapter; without one, questions answer false and reports go nowhere. The
 * Orvesh adapter turns transactions, games and custom events into log lines and holds init
 * callbacks until the service starts. Callbacks refer to a Listener by address and may run later,
 * so the listener has to outlive the subscription.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "RecordingAdapter.h"
#include "analytics/PackageOrveshAdapter.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "engine/log/LogCapture.h"

namespace analytics {
namespace {

using Bridge = VantorPackagesGlimmBridge;
using Item = Bridge::ItemTypeBridge;

// Counts its calls, so a test can tell which callback ran and how often.
struct Listener {
    int Runs = 0;
    bool LastResult = false;
    void Run() { ++Runs; }
    void Result(bool success) {
        ++Runs;
        LastResult = success;
    }
};

using BridgeTest = AnalyticsFixture;

// Code waiting for init must not hang when there is no adapter, so that callback runs at once. The
// video callback does not run at all, not even with false, so a caller cannot count on an answer.
TEST_F(BridgeTest, WithoutAnAdapterTheQuestionsAreFalseAndOnlyInitFinishedRuns) {
    Listener video, settings, init;
    EXPECT_FALSE(Bridge::AreAdsImplemented());
    EXPECT_FALSE(Bridge::IsRewardedVideoAvailable());
    Bridge::ShowRewardedVideo(BridgeCallback<bool>::Of<&Listener::Result>(&video), "RVPurchaseGift");
    Bridge::ShowGDPRSettings(BridgeCallback<>::Of<&Listener::Run>(&settings));
    Bridge::SubscribeOnInitFinishedEvent(BridgeCallback<>::Of<&Listener::Run>(&init));
    Bridge::SubscribeOnInitFinishedEvent({});  // an empty callback is no fault
    Bridge::TrackCurrencyTransaction(5, {4, "Shop"}, {0, "Gameplay"}, Item::soft_currency, 5, "0");
    EXPECT_EQ(video.Runs, 0);
    EXPECT_EQ(settings.Runs, 0);
    EXPECT_EQ(init.Runs, 1);
}

TEST_F(BridgeTest, ASecondAdapterIsRefusedAndTheFirstStays) {
    RecordingAdapter& first = RecordingAdapter::Register();
    // The capture starts after the first registration, so its one entry belongs to the second.
    engine::LogCapture log;
    RecordingAdapter::Register();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(
        log.Entries()[0].Message,
        "You have multiple IPackageGlimmAdapter enabled in your project, please remove the unused one.");
    // Null is accepted for the properties. The start arriving at `first` shows that the refused
    // adapter did not replace it.
    Bridge::OnGameStarted("1", nullptr);
    EXPECT_EQ(first.Started.size(), 1u);
}

class OrveshAdapterTest : public AnalyticsFixture {
protected:
    // Only the adapter is registered here. Each test starts the service itself, because the init
    // tests depend on what is subscribed before and after that moment.
    OrveshAdapterTest() {
        engine::LogCapture quiet;
        PackageOrveshAdapter::RegisterAdapter();
    }
};

// A movement of 0 is a taking; the balance and the level stay behind.
TEST_F(OrveshAdapterTest, MovementsBecomeGivenOrTakenLines) {
    Orvesh::Initialize(LogPath());
    Bridge::TrackCurrencyTransaction(-40, {4, "Shop"}, {0, "Gameplay"}, Item::hard_currency, 10, "3");
    Bridge::TrackCurrencyTransaction(0, {0, "Default"}, {0, "Gameplay"}, Item::soft_currency, 0, "0");
    Bridge::TrackCurrencyTransaction(25, {6, "Victory"}, {1, "RV"}, Item::soft_currency, 25, "0");
    const std::vector<nlohmann::json> events = LogEvents();
    ASSERT_EQ(events.size(), 3u);
    // Item type and item id come from the names of the transaction type and the placement; their
    // numbers are not written. The amount keeps its minus sign although the event name already
    // says taken. Comparing the whole object shows that no balance or level was added.
    const nlohmann::json taken = {
        {"currency", "hard_currency"}, {"amount", -40}, {"item_type", "Gameplay"}, {"item_id", "Shop"}};
    EXPECT_EQ(events[0]["name"], "currency_taken");
    EXPECT_EQ(events[0]["fields"], taken);
    EXPECT_EQ(events[1]["name"], "currency_taken");
    EXPECT_EQ(events[1]["fields"]["amount"], 0);
    // Only an amount above 0 counts as given.
    EXPECT_EQ(events[2]["name"], "currency_given");
    EXPECT_EQ(events[2]["fields"]["item_type"], "RV");
    EXPECT_EQ(events[2]["fields"]["item_id"], "Victory");
}

TEST_F(OrveshAdapterTest, GamesAndCustomEventsReachTheService) {
    Orvesh::Initialize(LogPath());
    // One value is a number and one is text, to show that both kinds reach the log unchanged at
    // the game's end.
    const Orvesh::EventProperties properties = {{"soft", 30}, {"spentSoft", "-5"}};
    Bridge::OnGameStarted("4", &properties);
    Bridge::OnGameFinished(true, 150.0f, "4", &properties);
    Bridge::TrackCustomEvent("tutorial_done", {{"step", 3}});
    const std::vector<nlohmann::json> events = LogEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["fields"]["properties"], nlohmann::json::object())
        << "a start's properties are dropped";
    EXPECT_EQ(events[1]["fields"]["score"], 150.0);
    EXPECT_EQ(events[1]["fields"]["properties"], (nlohmann::json{{"soft", 30}, {"spentSoft", "-5"}}));
    // Custom events share the log with the others and are told apart by this type field.
    EXPECT_EQ(events[2]["fields"]["type"], "custom");
    EXPECT_EQ(events[2]["fields"]["providers"], (nlohmann::json{"GameAnalytics", "QuorrinAnalytics"}));
}

// The game's adapter has no videos: it says so, and one asked of it "succeeds" at once.
TEST_F(OrveshAdapterTest, AVideoSucceedsAtOnceUnseenAndAdsAreNotImplemented) {
    EXPECT_FALSE(Bridge::AreAdsImplemented());
    EXPECT_FALSE(Bridge::IsRewardedVideoAvailable());
    Listener video, settings;
    engine::LogCapture log;
    // The callback runs inside this call with true, though nothing was shown. A caller that hands
    // out a reward on success therefore has to ask IsRewardedVideoAvailable first.
    Bridge::ShowRewardedVideo(BridgeCallback<bool>::Of<&Listener::Result>(&video), "RVPurchaseGift");
    Bridge::ShowGDPRSettings(BridgeCallback<>::Of<&Listener::Run>(&settings));
    EXPECT_EQ(video.Runs, 1);
    EXPECT_TRUE(video.LastResult);
    // The settings callback is never run, just as without an adapter, so nothing may wait for it.
    EXPECT_EQ(settings.Runs, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Message, "Playing video and calling callback as true");
}

TEST_F(OrveshAdapterTest, InitFinishedWaitsForTheServiceAndRunsAtOnceAfterIt) {
    Listener early, late;
    Bridge::SubscribeOnInitFinishedEvent(BridgeCallback<>::Of<&Listener::Run>(&early));
    // With this adapter the callback is held back, unlike the case without an adapter, where it
    // runs on subscribing.
    EXPECT_EQ(early.Runs, 0);
    Orvesh::Initialize(LogPath());
    EXPECT_EQ(early.Runs, 1);
    // After the start there is nothing left to wait for, so a late subscriber is called within the
    // subscribe call and does not miss the event.
    Bridge::SubscribeOnInitFinishedEvent(BridgeCallback<>::Of<&Listener::Run>(&late));
    EXPECT_EQ(late.Runs, 1);
}

// Subscribing twice hands two listeners to the service but keeps only the later one: the
// unsubscribe takes that one off, and the earlier one still hears the start-up.
TEST_F(OrveshAdapterTest, OnlyTheLatestSubscriptionOfACallbackIsUnsubscribed) {
    Listener listener, other, never;
    // The same callback value is used for subscribing and unsubscribing, since that is how the
    // adapter finds the entry to remove.
    const auto callback = BridgeCallback<>::Of<&Listener::Run>(&listener);
    Bridge::SubscribeOnInitFinishedEvent(callback);
    Bridge::SubscribeOnInitFinishedEvent(callback);
    Bridge::SubscribeOnInitFinishedEvent(BridgeCallback<>::Of<&Listener::Run>(&other));
    Bridge::UnSubscribeOnInitFinishedEvent(callback);
    Bridge::UnSubscribeOnInitFinishedEvent(callback);  // the entry stays: the same wrapper, already gone
    // Removing a callback without an entry has no effect on the others.
    Bridge::UnSubscribeOnInitFinishedEvent(BridgeCallback<>::Of<&Listener::Run>(&never));  // never subscribed
    Orvesh::Initialize(LogPath());
    // Two subscriptions less the one removed leave one run. It would be 2 if unsubscribing did
    // nothing, and 0 if it removed both.
    EXPECT_EQ(listener.Runs, 1);
    EXPECT_EQ(other.Runs, 1);
    EXPECT_EQ(never.Runs, 0);
}

}  // namespace
}  // namespace analytics
