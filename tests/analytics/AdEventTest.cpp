/*
 * Checks the ad events that AnalyticsManager writes to the analytics log. A record is filled by
 * the caller, passed to a Track call that stamps the current game count into it, and written as
 * one JSON line, which the tests read back from the file. The service must be started first, and
 * its two game starts come before the ad events in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AnalyticsFixture.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/Orvesh.h"

namespace analytics {
namespace {

using nlohmann::json;

// Works for both the shown and the clicked record, as long as the type has these setters. Unit,
// loading time, ad count and game count are left unset, so the tests can see the defaults.
template <class Info>
Info FakeAdRecord(const std::string& tag) {
    Info info;
    info.SetAdTag(tag);
    info.SetAdNetworkName("zqmock");
    info.adPlacement = "Victory";
    return info;
}

class AnalyticsAdEventTest : public AnalyticsFixture {
protected:
    // The count is 1 before any game on fresh prefs, so two starts make it 3. They also leave two
    // lines in the log, which later indexes have to skip.
    AnalyticsAdEventTest() {
        Orvesh::Initialize(LogPath());
        Orvesh::OnGameStarted("Singleplayer");
        Orvesh::OnGameStarted("Singleplayer");  // game count 3
    }

    // Reads and parses the whole log again on each call. back() needs at least one event, which
    // the game starts in the constructor guarantee.
    json LastEvent() const { return LogEvents().back(); }
};

TEST_F(AnalyticsAdEventTest, EachAdEventCarriesTheGameCount) {
    auto interstitialShow = FakeAdRecord<AdShownEventAnalyticsInfo>("Fake_Interstitial");
    auto rewardedShow = FakeAdRecord<AdShownEventAnalyticsInfo>("Fake_RewardedVideo");
    auto interstitialClick = FakeAdRecord<AdClickEventAnalyticsInfo>("Fake_Interstitial");
    auto rewardedClick = FakeAdRecord<AdClickEventAnalyticsInfo>("Fake_RewardedVideo");
    rewardedClick.SetGameCount(99);  // stale counts are overwritten

    AnalyticsManager::TrackInterstitialShow(interstitialShow);
    AnalyticsManager::TrackRewardedShow(rewardedShow);
    AnalyticsManager::TrackInterstitialClick(interstitialClick);
    AnalyticsManager::TrackRewardedClick(rewardedClick);

    // The count is written into the caller's own record, not just into the log line, so even the
    // 99 set above reads 3 here. Base pointers let one loop cover both record types.
    for (const AdEventAnalyticsInfo* info : std::vector<const AdEventAnalyticsInfo*>{
             &interstitialShow, &rewardedShow, &interstitialClick, &rewardedClick})
        EXPECT_EQ(info->GameCount(), 3);

    const std::vector<json> events = LogEvents();
    ASSERT_EQ(events.size(), 6u);  // two game starts, then the four ad events
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"interstitial_show", "Fake_Interstitial"},
        {"rewarded_show", "Fake_RewardedVideo"},
        {"interstitial_click", "Fake_Interstitial"},
        {"rewarded_click", "Fake_RewardedVideo"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // The first two events are the game starts, so the ad event i is found at 2 + i: the
        // rewarded click, i = 3, is the sixth line.
        const json& event = events[2 + i];
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(event["name"], expected[i].first);
        EXPECT_EQ(event["fields"]["ad_tag"], expected[i].second);
        EXPECT_EQ(event["fields"]["game_count"], 3);
    }
}

TEST_F(AnalyticsAdEventTest, UnsetValuesAreNullAndSetOnesAreKept) {
    auto shown = FakeAdRecord<AdShownEventAnalyticsInfo>("Fake_RewardedVideo");
    AnalyticsManager::TrackRewardedShow(shown);
    // The whole object is compared, so an extra or missing field fails too. A loading time that
    // was never set is written as null, while the ad count is written as 0.
    EXPECT_EQ(LastEvent()["fields"], (json{{"ad_tag", "Fake_RewardedVideo"},
                                           {"ad_unit", ""},
                                           {"ad_network_name", "zqmock"},
                                           {"ad_loading_time", nullptr},
                                           {"game_count", 3},
                                           {"ad_placement", "Victory"},
                                           {"ad_count", 0}}));

    // The click record takes the same optional values, and once set they replace the null and the
    // 0 seen above.
    auto click = FakeAdRecord<AdClickEventAnalyticsInfo>("Fake_Interstitial");
    click.SetAdUnit("unit-7");
    click.SetAdLoadingTime(120);
    click.SetAdCount(4);
    AnalyticsManager::TrackInterstitialClick(click);
    const json fields = LastEvent()["fields"];
    EXPECT_EQ(fields["ad_unit"], "unit-7");
    EXPECT_EQ(fields["ad_loading_time"], 120);
    EXPECT_EQ(fields["ad_count"], 4);
}

}  // namespace
}  // namespace analytics
