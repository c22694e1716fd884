/*
 * Offers static calls that each build a JSON object and pass it to the shared AnalyticsService as
 * one event. A game start also advances the stored game count, which game-finished lines and ad
 * events read later, so a start has to be reported before its finish. Until Initialize has run,
 * events are dropped, though a start still advances the count.
 */
#include "analytics/Orvesh.h"

#include <limits>

#include "analytics/AnalyticsStorageHelper.h"

namespace analytics {

namespace {

// Starts from an explicit object so that an empty map is written as {}; a default-constructed JSON
// value would be null.
nlohmann::ordered_json PropertiesJson(const Orvesh::EventProperties& eventProperties) {
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    // The visitor receives the held type itself, so a flag is written as true rather than as text.
    // Keys come out in the map's sorted order, whatever order they were added in.
    for (const auto& entry : eventProperties)
        std::visit([&properties, &entry](const auto& held) { properties[entry.first] = held; }, entry.second);
    return properties;
}

}  // namespace

void Orvesh::Initialize(const std::filesystem::path& logPath) {
    AnalyticsService::Shared().Initialize(logPath);
}

bool Orvesh::IsInitialized() {
    return AnalyticsService::Shared().IsStarted();
}

std::filesystem::path Orvesh::DefaultLogPath() {
    return AnalyticsService::DefaultLogPath();
}

// The game count lives in the preference store, not in the service, so it survives this call.
void Orvesh::Reset() {
    AnalyticsService::ResetShared();
}

void Orvesh::OnGameStarted(const std::string& levelNumber, const EventProperties& eventProperties) {
    // Stops at the largest int rather than wrapping.
    const int stored = AnalyticsStorageHelper::GetGameCount();
    const int gameCount = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    AnalyticsStorageHelper::SetGameCount(gameCount);
    nlohmann::ordered_json fields;
    fields["level_number"] = levelNumber;
    fields["game_count"] = gameCount;
    fields["properties"] = PropertiesJson(eventProperties);
    AnalyticsService::Shared().Record("game_started", std::move(fields));
}

void Orvesh::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                            const EventProperties& eventProperties) {
    nlohmann::ordered_json fields;
    fields["level_complete"] = levelComplete;
    fields["score"] = score;
    fields["level_number"] = levelNumber;
    // Only read here, because the start already counted this game. With 7 stored, the start writes
    // and records 8, and the finish reads the same 8.
    fields["game_count"] = AnalyticsStorageHelper::GetGameCount();
    fields["properties"] = PropertiesJson(eventProperties);
    AnalyticsService::Shared().Record("game_finished", std::move(fields));
}

void Orvesh::OnCurrencyGiven(const std::string& currency, int currencyAmount, const std::string& itemType,
                             const std::string& itemId) {
    RecordCurrency("currency_given", currency, currencyAmount, itemType, itemId);
}

void Orvesh::OnCurrencyTaken(const std::string& currency, int currencyAmount, const std::string& itemType,
                             const std::string& itemId) {
    RecordCurrency("currency_taken", currency, currencyAmount, itemType, itemId);
}

// The direction is told by the event name alone and the amount is written as given: taking 50,
// passed as 50, is recorded as "currency_taken" with amount 50.
void Orvesh::RecordCurrency(std::string_view eventName, const std::string& currency, int currencyAmount,
                            const std::string& itemType, const std::string& itemId) {
    nlohmann::ordered_json fields;
    fields["currency"] = currency;
    fields["amount"] = currencyAmount;
    fields["item_type"] = itemType;
    fields["item_id"] = itemId;
    AnalyticsService::Shared().Record(eventName, std::move(fields));
}

void Orvesh::TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                              const std::string& type,
                              const std::vector<AnalyticsProvider>& analyticsProviders) {
    // An explicit array keeps an empty provider list as [] instead of null.
    nlohmann::ordered_json providers = nlohmann::ordered_json::array();
    for (AnalyticsProvider provider : analyticsProviders)
        providers.push_back(AnalyticsProviderName(provider));
    nlohmann::ordered_json fields;
    // The caller's name goes inside the fields, while the line itself is named "custom_event", so
    // a custom event called "game_started" cannot be mistaken for a real game start.
    fields["event_name"] = eventName;
    fields["type"] = type;
    fields["providers"] = std::move(providers);
    fields["properties"] = PropertiesJson(eventProperties);
    AnalyticsService::Shared().Record("custom_event", std::move(fields));
}

void Orvesh::SubscribeOnInitFinishedEvent(InitFinishedCallback callback) {
    if (!callback) return;
    AnalyticsService& service = AnalyticsService::Shared();
    // The service keeps both results of its start-up, so a late subscriber gets the same two
    // values as a listener that waited for the event.
    if (service.IsStarted())
        callback(service.LogOpened(), service.FirstSession());
    else
        service.InitFinished().Subscribe(callback);
}

// Looks only in the current shared service; listeners kept by an earlier one went away with it on
// Reset.
void Orvesh::UnsubscribeOnInitFinishedEvent(InitFinishedCallback callback) {
    AnalyticsService::Shared().InitFinished().Unsubscribe(callback);
}

void Orvesh::UnsubscribeOnInitFinishedEvent(const void* key) {
    AnalyticsService::Shared().InitFinished().Unsubscribe(key);
}

}  // namespace analytics
