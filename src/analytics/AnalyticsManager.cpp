/*
 * Turns an ad record into one named event for the log. The four public methods differ only in the
 * event name; Track does the rest and hands the fields to the shared AnalyticsService, which drops
 * them if it has not been started.
 */
#include "analytics/AnalyticsManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsStorageHelper.h"

namespace analytics {

namespace {

// An unset value becomes an explicit null, so its key still appears in the line.
nlohmann::ordered_json OptionalJson(std::optional<int> value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void AnalyticsManager::TrackInterstitialShow(AdShownEventAnalyticsInfo& info) {
    Track("interstitial_show", info);
}

void AnalyticsManager::TrackRewardedShow(AdShownEventAnalyticsInfo& info) {
    Track("rewarded_show", info);
}

void AnalyticsManager::TrackInterstitialClick(AdClickEventAnalyticsInfo& info) {
    Track("interstitial_click", info);
}

void AnalyticsManager::TrackRewardedClick(AdClickEventAnalyticsInfo& info) {
    Track("rewarded_click", info);
}

void AnalyticsManager::Track(std::string_view eventName, AdEventAnalyticsInfo& info) {
    // Replaces any count the caller had set, and has to come before the fields are filled, since
    // game_count is read back from the record.
    info.SetGameCount(AnalyticsStorageHelper::GetGameCount());
    nlohmann::ordered_json fields;
    fields["ad_tag"] = info.AdTag();
    fields["ad_unit"] = info.AdUnit();
    fields["ad_network_name"] = info.AdNetworkName();
    fields["ad_loading_time"] = OptionalJson(info.AdLoadingTime());
    fields["game_count"] = OptionalJson(info.GameCount());
    fields["ad_placement"] = info.adPlacement;
    fields["ad_count"] = info.AdCount();
    AnalyticsService::Shared().Record(eventName, std::move(fields));
}

}  // namespace analytics
