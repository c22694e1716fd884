/*
 * Checks what AnalyticsHelper makes of game events before they reach an adapter. A recording
 * adapter stands at the far end and keeps the reports, while the balances and levels come from
 * prefs filled in SetUp. Transactions get a parsed placement and the stored balance, game starts
 * and ends get the gameplay level, and listeners on the helper's events can watch or extend a
 * report. Those listeners are plain functions without captures, so tests share data with them
 * through static variables and unsubscribe them at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "RecordingAdapter.h"
#include "analytics/AnalyticsHelper.h"
#include "data/DataManager.h"
#include "engine/log/LogCapture.h"

namespace analytics {
namespace {

using Item = VantorPackagesGlimmBridge::ItemTypeBridge;
using Placement = AnalyticsHelper::PlacementEnum;
using Type = AnalyticsHelper::CurrencyTransactionType;

class AnalyticsHelperTest : public AnalyticsFixture {
protected:
    // Registered after the base fixture has built the engine and before SetUp runs, so the reports
    // of every test here arrive in it.
    RecordingAdapter& adapter = RecordingAdapter::Register();

    void SetUp() override {
        // The four values all differ, so a balance or level taken from the wrong key shows up in
        // the expected numbers.
        engine.GetPrefs().SetInt(data::DataManager::SOFT_KEY, 30);
        engine.GetPrefs().SetInt(data::DataManager::HARD_KEY, 8);
        engine.GetPrefs().SetInt(data::DataManager::PLAYER_LEVEL_KEY, 3);
        engine.GetPrefs().SetInt(data::DataManager::GAMEPLAY_LEVEL_KEY, 12);
    }
};

TEST_F(AnalyticsHelperTest, PlacementNamesParseIgnoringCaseAndUnknownOnesCountAsDefault) {
    struct Case {
        std::string Text;
        int Value;
        std::string Name;
        bool Unknown;
    };
    // Surrounding spaces and case are ignored, and the result carries the listed spelling. A
    // number is accepted as it is, even one without a name: 99 stays 99 and is named by its
    // digits. A name must match in full, so Shop2 is not taken for Shop but falls back to Default,
    // with one log line.
    const std::vector<Case> cases = {
        {"shop", 4, "Shop", false},
        {"SHOP", 4, "Shop", false},
        {"chestinfopopup", 5, "ChestInfoPopup", false},
        {" Victory ", 6, "Victory", false},
        {"4", 4, "Shop", false},
        {"99", 99, "99", false},
        {"Upgrade", 0, "Default", true},
        {"", 0, "Default", true},
        {"Shop2", 0, "Default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        engine::LogCapture log;
        // The adapter collects across cases, so it is emptied to keep index 0 pointing at the
        // present one.
        adapter.Transactions.clear();
        AnalyticsHelper::TrackCurrencyTransaction(50, c.Text, Type::Gameplay, Item::soft_currency);
        ASSERT_EQ(adapter.Transactions.size(), 1u);
        EXPECT_EQ(adapter.Transactions[0].Placement, (NamedEnumValue{c.Value, c.Name}));
        // ASSERT, because the message check below reads entry 0 and needs it to exist.
        ASSERT_EQ(log.Entries().size(), c.Unknown ? 1u : 0u);
        if (c.Unknown) {
            EXPECT_EQ(log.Entries()[0].Message, "string " + c.Text + " doesn't exist in Placement list");
        }
    }
}

// The balance of the currency moved (soft for every other item type) and the player level as text.
TEST_F(AnalyticsHelperTest, ATransactionCarriesTheBalanceOfItsCurrencyAndThePlayerLevel) {
    engine::LogCapture log;
    AnalyticsHelper::TrackCurrencyTransaction(50, "shop", Type::Gameplay, Item::soft_currency);
    AnalyticsHelper::TrackCurrencyTransaction(-20, "Upgrade", Type::Gameplay, Item::hard_currency);
    // The overload taking the enum skips the parsing of names.
    AnalyticsHelper::TrackCurrencyTransaction(1, Placement::Victory, Type::RV, Item::consumable);
    ASSERT_EQ(adapter.Transactions.size(), 3u);
    const RecordingAdapter::Transaction& soft = adapter.Transactions[0];
    EXPECT_EQ(soft.Amount, 50);
    EXPECT_EQ(soft.Type, (NamedEnumValue{0, "Gameplay"}));
    EXPECT_EQ(soft.Item, Item::soft_currency);
    // The balance is the stored one and the amount is not added: 30 although 50 was moved, and
    // below 8 although 20 was taken. A caller who wants the balance after the movement has to
    // store it first.
    EXPECT_EQ(soft.Balance, 30);
    EXPECT_EQ(soft.Level, "3");
    const RecordingAdapter::Transaction& hard = adapter.Transactions[1];
    EXPECT_EQ(hard.Amount, -20);
    EXPECT_EQ(hard.Placement, (NamedEnumValue{0, "Default"}));
    EXPECT_EQ(hard.Balance, 8);
    EXPECT_EQ(adapter.Transactions[2].Type, (NamedEnumValue{1, "RV"}));
    EXPECT_EQ(adapter.Transactions[2].Balance, 30);
}

TEST_F(AnalyticsHelperTest, AGameStartIsReportedWithTheGameplayLevelBeforeItsEvent) {
    static size_t startsSeen;
    static RecordingAdapter* recorder;
    // Statics keep their value when the test is repeated in one process, so both are set afresh.
    startsSeen = 0;
    recorder = &adapter;
    const auto listener = [] { startsSeen = recorder->Started.size(); };
    AnalyticsHelper::GameStartedEvent.Subscribe(listener);
    AnalyticsHelper::OnGameStarted();
    // Taken off before the test ends, because `recorder` points at this test's adapter.
    AnalyticsHelper::GameStartedEvent.Unsubscribe(listener);
    ASSERT_EQ(adapter.Started.size(), 1u);
    EXPECT_EQ(adapter.Started[0].Level, "12");
    EXPECT_FALSE(adapter.Started[0].Properties.has_value());
    // The listener already saw one recorded start, so the adapter was told before the event was
    // raised. In the opposite order this would be 0.
    EXPECT_EQ(startsSeen, 1u);
}

TEST_F(AnalyticsHelperTest, AGameEndCarriesTheLevelsAndCurrencyFigures) {
    engine.GetPrefs().SetInt(data::DataManager::SPENT_SOFT_KEY, -150);
    AnalyticsHelper::OnGameFinished(true, 150);
    ASSERT_EQ(adapter.Finished.size(), 1u);
    const RecordingAdapter::Game& game = adapter.Finished[0];
    EXPECT_TRUE(game.Complete);
    EXPECT_EQ(game.Score, 150.0f);
    EXPECT_EQ(game.Level, "12");
    // Levels and balances are sent as integers, but the spent amounts as text. The hard amount was
    // never stored and is reported as "0".
    const Orvesh::EventProperties expected = {{"level_number", 12},  {"player_level", 3},
                                              {"soft", 30},          {"hard", 8},
                                              {"spentSoft", "-150"}, {"spentHard", "0"}};
    EXPECT_EQ(game.Properties, expected);
}

// Listeners may add properties; at 32 the report is still sent, after an error line.
TEST_F(AnalyticsHelperTest, ThirtyTwoGameEndPropertiesAreAnErrorButStillSent) {
    static int added;
    const auto listener = [](Orvesh::EventProperties& properties) {
        // The names differ from the six built-in properties, so each one raises the size by one.
        for (int i = 0; i < added; ++i) properties.emplace("extra" + std::to_string(i), i);
    };
    AnalyticsHelper::GameFinishedEvent.Subscribe(listener);
    // Six built-in properties plus 25 make 31, which passes quietly; plus 26 make 32, the first
    // count that logs the error.
    for (const int count : {25, 26}) {
        SCOPED_TRACE(count);
        added = count;
        engine::LogCapture log;
        AnalyticsHelper::OnGameFinished(false, 0);
        ASSERT_TRUE(adapter.Finished.back().Properties.has_value());
        // The full size is still there at 32, so nothing is cut off when the error is logged.
        EXPECT_EQ(adapter.Finished.back().Properties->size(), 6u + count);
        EXPECT_EQ(log.Entries().size(), count == 26 ? 1u : 0u);
        if (count == 26) {
            EXPECT_EQ(log.Entries()[0].Message, "Too much parameters in GameFinished event !");
        }
    }
    AnalyticsHelper::GameFinishedEvent.Unsubscribe(listener);
}

}  // namespace
}  // namespace analytics
