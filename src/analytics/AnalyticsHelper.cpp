/*
 * Turns game starts, game ends and currency movements into bridge calls, adding the level and
 * balance figures that DataManager holds at that moment. A placement given as text goes through
 * ParsePlacement and then joins the enum overload of TrackCurrencyTransaction, where Named pairs
 * each enum value with its text for the bridge. The two game events sit on opposite sides of their
 * reports: start listeners run after the bridge call, finish listeners before it, while the
 * property map can still change.
 */
#include "analytics/AnalyticsHelper.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "data/DataManager.h"
#include "engine/log/Log.h"

namespace analytics {

namespace {

using Placement = AnalyticsHelper::PlacementEnum;

// Serves both directions, name to value in ParsePlacement and value to name in Named. A new
// placement needs an entry here and a larger array size; without the entry its name is not
// recognised and Named gives only its number.
constexpr std::array<std::pair<Placement, std::string_view>, 7> PLACEMENT_NAMES = {{
    {Placement::Default, "Default"},
    {Placement::Chest, "Chest"},
    {Placement::CardUpgrade, "CardUpgrade"},
    {Placement::WinMenu, "WinMenu"},
    {Placement::Shop, "Shop"},
    {Placement::ChestInfoPopup, "ChestInfoPopup"},
    {Placement::Victory, "Victory"},
}};

// Folds only the ASCII letters A to Z, so the result does not depend on the locale; any other byte
// has to match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A whole decimal number, with an optional sign, that fits an int.
std::optional<int> WholeNumber(std::string_view text) {
    // from_chars takes a leading minus but no plus, so the plus is removed first: "+4" gives 4.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down trailing characters, as in "4x"; the error check covers text
    // without digits and values too large for an int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AnalyticsHelper::PlacementEnum> AnalyticsHelper::ParsePlacement(std::string_view text) {
    text = Trimmed(text);
    // A number is accepted even when no placement has that value: "4" gives Shop, while "9" gives
    // a value that Named later writes as "9". Text such as " shop " is trimmed, fails as a number
    // and then matches Shop by name.
    if (const std::optional<int> number = WholeNumber(text)) return static_cast<PlacementEnum>(*number);
    for (const auto& [placement, name] : PLACEMENT_NAMES)
        if (SameIgnoringCase(text, name)) return placement;
    return std::nullopt;
}

NamedEnumValue AnalyticsHelper::Named(PlacementEnum placement) {
    const int value = static_cast<int>(placement);
    for (const auto& [known, name] : PLACEMENT_NAMES)
        if (known == placement) return {value, std::string(name)};
    return {value, std::to_string(value)};
}

NamedEnumValue AnalyticsHelper::Named(CurrencyTransactionType type) {
    const int value = static_cast<int>(type);
    switch (type) {
        case CurrencyTransactionType::Gameplay:
            return {value, "Gameplay"};
        case CurrencyTransactionType::RV:
            return {value, "RV"};
    }
    return {value, std::to_string(value)};
}

void AnalyticsHelper::OnGameStarted() {
    VantorPackagesGlimmBridge::OnGameStarted(data::DataManager::GameplayLevel().ToString(), nullptr);
    GameStartedEvent.RaiseIfListened();
}

void AnalyticsHelper::OnGameFinished(bool win, int score) {
    using data::DataManager;
    // The spending totals go in as their text, the form the service records them in.
    Orvesh::EventProperties properties;
    // These six go in before the listeners run. A listener that uses emplace with one of these
    // keys leaves the figure as it is, while assigning through the map's brackets replaces it.
    properties.emplace("level_number", DataManager::GameplayLevel().Value());
    properties.emplace("player_level", DataManager::PlayerLevel().Value());
    properties.emplace("soft", DataManager::Soft());
    properties.emplace("hard", DataManager::Hard());
    properties.emplace("spentSoft", DataManager::SpentSoft().ToString());
    properties.emplace("spentHard", DataManager::SpentHard().ToString());
    GameFinishedEvent.RaiseIfListened(properties);
    // Counted after the listeners so that their additions are included: six properties from here
    // and 26 new ones from listeners make 32, which is enough to log the error.
    if (properties.size() >= MAX_GAME_FINISHED_PROPERTIES) engine::Log::Error(TOO_MANY_PROPERTIES_ERROR);
    // The bridge gets a pointer to a local map, which is valid only until this method returns.
    VantorPackagesGlimmBridge::OnGameFinished(win, static_cast<float>(score),
                                              DataManager::GameplayLevel().ToString(), &properties);
}

void AnalyticsHelper::TrackCurrencyTransaction(int currencyAmount, std::string_view placement,
                                               CurrencyTransactionType currencyTransactionType,
                                               VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum) {
    // ParsePlacement trims its own copy of the view, so the error below shows the caller's text
    // with any surrounding blanks.
    std::optional<PlacementEnum> parsed = ParsePlacement(placement);
    if (!parsed) {
        engine::Log::Error("string " + std::string(placement) + " doesn't exist in Placement list");
        parsed = PlacementEnum::Default;
    }
    TrackCurrencyTransaction(currencyAmount, *parsed, currencyTransactionType, currencyEnum);
}

// Every item type but hard currency reports the soft balance.
void AnalyticsHelper::TrackCurrencyTransaction(int currencyAmount, PlacementEnum placement,
                                               CurrencyTransactionType currencyTransactionType,
                                               VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum) {
    using data::DataManager;
    // Read at the time of the call, so whether the balance already includes this movement depends
    // on the caller changing it before or after tracking.
    const int balance = currencyEnum == VantorPackagesGlimmBridge::ItemTypeBridge::hard_currency
                            ? DataManager::Hard()
                            : DataManager::Soft();
    VantorPackagesGlimmBridge::TrackCurrencyTransaction(currencyAmount, Named(placement),
                                                        Named(currencyTransactionType), currencyEnum, balance,
                                                        DataManager::PlayerLevel().ToString());
}

}  // namespace analytics
