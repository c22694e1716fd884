/*
 * Checks the count of started games that is kept in the preference store. An unset count reads as
 * 1, and each start adds one whether or not the service has been initialized. The tests use both
 * the helper and the literal key, so renaming the key, which would lose stored counts, fails here.
 */
#include <climits>

#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsStorageHelper.h"
#include "analytics/Orvesh.h"
#include "engine/prefs/Prefs.h"

namespace analytics {
namespace {

using AnalyticsGameCountTest = AnalyticsFixture;

TEST_F(AnalyticsGameCountTest, FreshInstallReadsOneAndEachStartAddsOne) {
    EXPECT_FALSE(engine.GetPrefs().HasKey(AnalyticsStorageHelper::GAME_COUNT_KEY));
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 1);

    Orvesh::OnGameStarted("Singleplayer");
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 2);
    EXPECT_EQ(engine.GetPrefs().GetInt("Nimbrel_GameCount"), 2);

    Orvesh::OnGameStarted("Versus");
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 3);
}

TEST_F(AnalyticsGameCountTest, CountIsReadFromAndSavedToThePreferenceStore) {
    engine.GetPrefs().SetInt("Nimbrel_GameCount", 41);
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 41);

    Orvesh::Initialize(LogPath());
    Orvesh::OnGameStarted("7");
    ASSERT_TRUE(engine.GetPrefs().Save());

    // A second Prefs object loads the saved file, so 41 + 1 = 42 must have reached the disk and
    // not just memory.
    EXPECT_EQ(engine::Prefs(engine.GetPrefs().Path()).GetInt("Nimbrel_GameCount"), 42);
    EXPECT_EQ(LogEvents().at(0)["fields"]["game_count"], 42);  // counted before the start is recorded
}

TEST_F(AnalyticsGameCountTest, CountStopsAtTheLargestInt) {
    // INT_MAX - 1 still rises by one; INT_MAX has to stay, because adding to it would overflow a
    // signed int, which is undefined.
    for (const int stored : {INT_MAX - 1, INT_MAX}) {
        engine.GetPrefs().SetInt(AnalyticsStorageHelper::GAME_COUNT_KEY, stored);
        Orvesh::OnGameStarted("Singleplayer");
        EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), INT_MAX) << stored;
    }
}

TEST_F(AnalyticsGameCountTest, GamesCountBeforeTheServiceHasStarted) {
    Orvesh::OnGameStarted("Singleplayer");
    EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 2);
}

}  // namespace
}  // namespace analytics
