#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "analytics/Orvesh.h"
#include "analytics/PackageOrveshAdapter.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "data/DataManager.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/runtime/Engine.h"

namespace data {
namespace {

using Type = DataManager::TransactionType;
constexpr int MAX = std::numeric_limits<int>::max();

// The game's adapter and a started analytics service, as the game runs them.
class DataManagerTest : public analytics::AnalyticsFixture {
protected:
    DataManagerTest() {
        engine::LogCapture quiet;
        analytics::PackageOrveshAdapter::RegisterAdapter();
        analytics::Orvesh::Initialize(LogPath());
    }
};

TEST_F(DataManagerTest, AFreshStoreHoldsNoCurrencyLevelZeroAndEverySwitchOn) {
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_EQ(DataManager::Hard(), 0);
    EXPECT_EQ(DataManager::SpentSoft().Value(), 0);
    EXPECT_EQ(DataManager::GameplayLevel().Value(), 0);
    EXPECT_EQ(DataManager::PlayerLevel().Value(), 0);
    EXPECT_TRUE(DataManager::EnableMusic().Value());
    EXPECT_TRUE(DataManager::EnableSFX().Value());
    EXPECT_TRUE(DataManager::EnableHaptic().Value());
    EXPECT_EQ(DataManager::Pseudo().Value().rfind("Player#", 0), 0u);
    EXPECT_FALSE(engine.GetPrefs().IsDirty()) << "reading writes nothing";
}

struct Movement {
    bool Hard;
    int Balance;  // stored before the movement
    int Amount;
    int NewBalance;
    int Spent;
    int Reported;
};

class Movements : public DataManagerTest, public ::testing::WithParamInterface<Movement> {};

// Spends are cut to the balance, earnings to the largest int; every movement is assigned (its event
// raised), counted in the spending total when negative and reported as made.
TEST_P(Movements, KeepTheBalanceInRangeAndReportWhatMoved) {
    const Movement& m = GetParam();
    engine.GetPrefs().SetInt(m.Hard ? DataManager::HARD_KEY : DataManager::SOFT_KEY, m.Balance);
    static int changes;
    changes = 0;
    engine::Event<>& changed = m.Hard ? DataManager::OnHardChanged : DataManager::OnSoftChanged;
    const auto count = [] { ++changes; };
    changed.Subscribe(count);
    if (m.Hard)
        DataManager::AddHard(m.Amount, "Shop", Type::Gameplay);
    else
        DataManager::AddSoft(m.Amount, "Shop", Type::Gameplay);
    changed.Unsubscribe(count);

    EXPECT_EQ(m.Hard ? DataManager::Hard() : DataManager::Soft(), m.NewBalance);
    EXPECT_EQ(engine.GetPrefs().GetInt(m.Hard ? DataManager::HARD_KEY : DataManager::SOFT_KEY, -1),
              m.NewBalance);
    EXPECT_EQ((m.Hard ? DataManager::SpentHard() : DataManager::SpentSoft()).Value(), m.Spent);
    EXPECT_EQ((m.Hard ? DataManager::SpentSoft() : DataManager::SpentHard()).Value(), 0);
    EXPECT_EQ(changes, 1);
    const std::vector<nlohmann::json> events = LogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], m.Reported >= 1 ? "currency_given" : "currency_taken");
    const nlohmann::json fields = {{"currency", m.Hard ? "hard_currency" : "soft_currency"},
                                   {"amount", m.Reported},
                                   {"item_type", "Gameplay"},
                                   {"item_id", "Shop"}};
    EXPECT_EQ(events[0]["fields"], fields);
}

INSTANTIATE_TEST_SUITE_P(Cases, Movements,
                         ::testing::Values(Movement{false, 20, -30, 0, -20, -20},  // spend cut to the balance
                                           Movement{false, 0, 50, 50, 0, 50},      // an earning
                                           Movement{false, 0, -10, 0, 0, 0},       // a spend from nothing
                                           Movement{true, 0, 0, 0, 0, 0},          // nothing moved
                                           Movement{true, 40, -40, 0, -40, -40},   // all of it
                                           Movement{true, MAX - 5, 100, MAX, 0, 5},  // cut at the largest int
                                           Movement{false, 5, std::numeric_limits<int>::min(), 0, -5, -5},
                                           Movement{false, -50, 10, 10, 0, 10}));  // a damaged file's debt

TEST_F(DataManagerTest, SpendingTotalsAddUpAndStopAtTheSmallestInt) {
    DataManager::AddSoft(300, "Shop", Type::RV);
    DataManager::AddSoft(-100, "Shop", Type::Gameplay);
    DataManager::AddSoft(-50, "Shop", Type::Gameplay);
    EXPECT_EQ(DataManager::Soft(), 150);
    EXPECT_EQ(DataManager::SpentSoft().Value(), -150);

    engine.GetPrefs().SetInt(DataManager::SPENT_HARD_KEY, std::numeric_limits<int>::min() + 10);
    engine.GetPrefs().SetInt(DataManager::HARD_KEY, 100);
    DataManager::AddHard(-100, "Shop", Type::Gameplay);
    EXPECT_EQ(engine.GetPrefs().GetInt(DataManager::SPENT_HARD_KEY), std::numeric_limits<int>::min());
}

// A kill right after a reward or a purchase must not lose it: the file already holds every movement.
TEST_F(DataManagerTest, EveryMovementIsInTheFileAtOnce) {
    DataManager::AddSoft(300, "Shop", Type::RV);
    DataManager::AddHard(12, "Shop", Type::RV);
    DataManager::AddSoft(-100, "Shop", Type::Gameplay);
    const engine::Prefs file(engine.GetPrefs().Path());
    EXPECT_EQ(file.GetInt(DataManager::SOFT_KEY), 200);
    EXPECT_EQ(file.GetInt(DataManager::HARD_KEY), 12);
    EXPECT_EQ(file.GetInt(DataManager::SPENT_SOFT_KEY), -100);
}

// While no pseudo is stored, each start of the store draws one from Player#10 to Player#9998.
TEST(DataManagerPseudo, EachStartDrawsAPseudoInRange) {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    engine::EngineOptions options = engine::EngineOptions::WithClock(clock);
    options.PrefsPath = folder.Path() / "prefs.json";
    engine::Random::Shared().InitState(7);
    std::set<int> drawn;
    for (int start = 0; start < 400; ++start) {
        engine::Engine engine(options);
        const std::string pseudo = DataManager::Pseudo().Value();
        ASSERT_EQ(pseudo.rfind("Player#", 0), 0u) << pseudo;
        const std::string digits = pseudo.substr(7);
        ASSERT_NE(digits.front(), '0') << pseudo;
        const int number = std::stoi(digits);
        ASSERT_GE(number, 10);
        ASSERT_LE(number, 9998);
        drawn.insert(number);
    }
    EXPECT_GT(drawn.size(), 350u);
    engine::Random::Shared().InitState(engine::Random::DEFAULT_SEED);
}

// Two engines in a row (as tests, the simulator and the monkey make them) never share cached
// values or the registered adapter: each reads its own store.
TEST(DataManagerEngines, AnEngineNeverReadsWhatAnEarlierOneCached) {
    testing_support::TempFolder folder;
    engine::ManualClock clock;
    const auto options = [&](const char* file) {
        engine::EngineOptions result = engine::EngineOptions::WithClock(clock);
        result.PrefsPath = folder.Path() / file;
        return result;
    };
    std::optional<engine::Engine> engine;
    engine.emplace(options("first.json"));
    {
        engine::LogCapture quiet;
        analytics::PackageOrveshAdapter::RegisterAdapter();
    }
    DataManager::AddSoft(120, "Shop", Type::Gameplay);
    DataManager::Pseudo().SetValue("Ace");
    EXPECT_EQ(DataManager::Soft(), 120);

    engine.emplace(options("second.json"));  // likely at the same address
    EXPECT_EQ(DataManager::Soft(), 0);
    EXPECT_NE(DataManager::Pseudo().Value(), "Ace");
    engine::LogCapture log;
    analytics::PackageOrveshAdapter::RegisterAdapter();  // this engine's own: no "multiple adapters"
    EXPECT_EQ(log.Entries().size(), 1u);

    engine.emplace(options("first.json"));
    EXPECT_EQ(DataManager::Soft(), 120);
    EXPECT_EQ(DataManager::Pseudo().Value(), "Ace");
}

}  // namespace
}  // namespace data
