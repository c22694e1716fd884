/*
 * Turns a sweep and its match records into JSON and back with every number intact, so a merge can
 * tally them as a single run would. One table of fields drives the names, the writing and the
 * reading of a record, which keeps the three in the same order. The sweep has no such table: its
 * writer and its reader each list the keys, so a key must change in both. Readers check a value's
 * kind before they take it and report a bad one through their return value.
 */
#include "sim/ShardFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "sim/Report.h"

namespace sim {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Held in 64 bits so that -INT32_LIMIT - 1 reaches the lowest int32_t, -2147483648, without
// overflow.
constexpr int64_t INT32_LIMIT = std::numeric_limits<int32_t>::max();

// One column of a record: its name, the member it is copied from and to, and the bounds ReadRecord
// hands to WholeIn. High must fit an int32_t, because ReadRecord narrows to that type after the
// check.
struct WholeField {
    const char* Name;
    int32_t MatchRecord::*Member;
    int64_t Low;
    int64_t High;
};

// A record's whole-number fields in the order a record lists them; the match length comes last.
constexpr WholeField WHOLE_FIELDS[] = {
    {"index", &MatchRecord::Index, 0, INT32_LIMIT},
    {"result", &MatchRecord::Result, MatchRecord::Draw, MatchRecord::TopWins},
    {"reward", &MatchRecord::Reward, -INT32_LIMIT - 1, INT32_LIMIT},
    {"bottomLifePercent", &MatchRecord::BottomLifePercent, 0, 100},
    {"topLifePercent", &MatchRecord::TopLifePercent, 0, 100},
    {"bottomHits", &MatchRecord::BottomHits, 0, INT32_LIMIT},
    {"bottomShots", &MatchRecord::BottomShots, 0, INT32_LIMIT},
    {"topHits", &MatchRecord::TopHits, 0, INT32_LIMIT},
    {"topShots", &MatchRecord::TopShots, 0, INT32_LIMIT},
};
// Nine whole fields and the seconds make ten. The size follows the table, so adding a field makes
// ReadRecord refuse records written without it.
constexpr size_t RECORD_SIZE = std::size(WHOLE_FIELDS) + 1;

// Takes only what JSON holds as an integer: 5 reads, while 5.0 and "5" give nullopt.
std::optional<int64_t> WholeIn(const json& value, int64_t low, int64_t high) {
    // The parser stores an integer without a minus sign as unsigned. It is compared as uint64_t
    // before the cast, since a value above the int64_t range would come out negative and slip
    // under `high`.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(high)) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<int64_t>();
    if (number < low || number > high) return std::nullopt;
    return number;
}

// Doubles carry a float's value exactly, so a float written as one reads back to the same bits.
std::optional<float> FloatOf(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = value.get<double>();
    // The range is checked on the double, because converting one beyond float's range, such as
    // 1e39, is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

// Null for a missing key and also when `object` is no object, so callers can go down a level
// without testing the kind first. The pointer refers into `object` and must not outlive it.
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool ReadText(const json& object, const char* key, std::string& out) {
    const json* value = Member(object, key);
    // Asking the library for a string throws when the value is of another kind, so the kind is
    // tested first.
    if (!value || !value->is_string()) return false;
    out = value->get<std::string>();
    return true;
}

// The keys must stay those that Report::SideJson writes. Names are taken as text and not looked up
// in the catalogue.
bool ReadSide(const json& object, const char* key, SideSetup& side) {
    const json* value = Member(object, key);
    return value && ReadText(*value, "ship", side.Ship) && ReadText(*value, "weaponA", side.WeaponA) &&
           ReadText(*value, "weaponB", side.WeaponB);
}

bool ReadPairings(const json& sweep, std::vector<Pairing>& pairings) {
    const json* rows = Member(sweep, "pairings");
    // An empty list is refused too: a sweep without rows has no match to merge.
    if (!rows || !rows->is_array() || rows->empty()) return false;
    pairings.clear();
    for (const json& row : *rows) {
        Pairing& pairing = pairings.emplace_back();
        if (!ReadSide(row, "bottom", pairing.Bottom) || !ReadSide(row, "top", pairing.Top)) return false;
    }
    return true;
}

// The first field of the sweep that is missing or does not read; null when all of them read.
const char* UnreadField(const json& sweep, SimulateOptions& options, std::vector<Pairing>& pairings) {
    const json* seed = Member(sweep, "seed");
    const std::optional<int64_t> seedValue =
        seed ? WholeIn(*seed, 0, std::numeric_limits<uint32_t>::max()) : std::nullopt;
    if (!seedValue) return "seed";
    options.Seed = static_cast<uint32_t>(*seedValue);
    const json* matches = Member(sweep, "matchesPerRow");
    const std::optional<int64_t> matchesValue =
        matches ? WholeIn(*matches, 1, SimulateOptions::MAX_MATCHES) : std::nullopt;
    if (!matchesValue) return "matchesPerRow";
    options.Matches = static_cast<int>(*matchesValue);
    // The returned key points to a string literal, so it stays valid after the loop's list is
    // gone.
    for (const auto& [key, text] :
         {std::pair{"ship1", &options.Ship1}, std::pair{"weapons1", &options.Weapons1},
          std::pair{"ship2", &options.Ship2}, std::pair{"weapons2", &options.Weapons2},
          std::pair{"pilot1", &options.Pilot1}})
        if (!ReadText(sweep, key, *text)) return key;
    // Any finite float passes here, including a negative level1, which stands for the value of
    // level. ReadSweep applies the limits afterwards through InLimits.
    for (const auto& [key, number] :
         {std::pair{"level", &options.Level}, std::pair{"level1", &options.Level1},
          std::pair{"maxSeconds", &options.MaxSeconds}}) {
        const json* value = Member(sweep, key);
        const std::optional<float> read = value ? FloatOf(*value) : std::nullopt;
        if (!read) return key;
        *number = *read;
    }
    const json* matrix = Member(sweep, "matrix");
    if (!matrix || !matrix->is_boolean()) return "matrix";
    options.Matrix = matrix->get<bool>();
    if (!ReadPairings(sweep, pairings)) return "pairings";
    return nullptr;
}

}  // namespace

// The seconds are named last, by hand, because they are a float and have no place in the table of
// int32_t members; RecordText and ReadRecord treat them the same way.
ordered_json ShardFormat::RecordFields() {
    ordered_json names = ordered_json::array();
    for (const WholeField& field : WHOLE_FIELDS) names.push_back(field.Name);
    names.push_back("seconds");
    return names;
}

// Jobs, Json and OnlyShard are left out because they do not change which matches the sweep holds;
// shards run with different --jobs still carry equal sweeps.
ordered_json ShardFormat::Sweep(const SimulateOptions& options, const std::vector<Pairing>& pairings) {
    ordered_json rows = ordered_json::array();
    for (const Pairing& pairing : pairings)
        rows.push_back(
            {{"bottom", Report::SideJson(pairing.Bottom)}, {"top", Report::SideJson(pairing.Top)}});
    return {{"seed", options.Seed},
            {"matchesPerRow", options.Matches},
            {"ship1", options.Ship1},
            {"weapons1", options.Weapons1},
            {"ship2", options.Ship2},
            {"weapons2", options.Weapons2},
            {"pilot1", options.Pilot1},
            {"level", static_cast<double>(options.Level)},
            {"level1", static_cast<double>(options.Level1)},
            {"maxSeconds", static_cast<double>(options.MaxSeconds)},
            {"matrix", options.Matrix},
            {"pairings", rows}};
}

// Fields are stored as they are read, so after a failure `options` and `pairings` may be partly
// filled and must not be used. Options that a sweep does not carry, such as Jobs, keep the
// caller's values, and InLimits checks those as well.
bool ShardFormat::ReadSweep(const json& sweep, SimulateOptions& options, std::vector<Pairing>& pairings,
                            std::string& error) {
    if (const char* field = UnreadField(sweep, options, pairings)) {
        error = std::string("the sweep's \"") + field + "\" is missing or does not read";
        return false;
    }
    // The product is taken in 64 bits because each factor can be fine alone: 3 rows of
    // 1,000,000,000 matches make 3,000,000,000, above the limit of 2,147,483,647.
    const int64_t matches = static_cast<int64_t>(pairings.size()) * options.Matches;
    if (!options.InLimits() || matches > SimulateOptions::MAX_MATCHES) {
        error = "the sweep's options are outside their limits";
        return false;
    }
    return true;
}

// Each whole number brings its own trailing comma, so the seconds can close the array directly: 12
// shots and 42.5 seconds end the text with "12,42.5]".
std::string ShardFormat::RecordText(const MatchRecord& record) {
    std::string text = "[";
    for (const WholeField& field : WHOLE_FIELDS) text += std::to_string(record.*field.Member) + ",";
    // Nine significant digits bring a float back to the same bits.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.9g]", static_cast<double>(record.Seconds));
    return text + seconds;
}

// Checks a record by itself only; whether its index follows the one before is for the caller to
// check.
std::optional<MatchRecord> ShardFormat::ReadRecord(const json& record) {
    if (!record.is_array() || record.size() != RECORD_SIZE) return std::nullopt;
    MatchRecord read;
    for (size_t i = 0; i < std::size(WHOLE_FIELDS); ++i) {
        const WholeField& field = WHOLE_FIELDS[i];
        const std::optional<int64_t> value = WholeIn(record[i], field.Low, field.High);
        if (!value) return std::nullopt;
        read.*field.Member = static_cast<int32_t>(*value);
    }
    const std::optional<float> seconds = FloatOf(record.back());
    // The bound is the largest cap any run may have plus one second, 3601, and not the sweep's own
    // maxSeconds, which is unknown here.
    if (!seconds || *seconds < 0.0f || *seconds > SimulateOptions::MAX_MATCH_SECONDS + 1.0f)
        return std::nullopt;
    read.Seconds = *seconds;
    return read;
}

}  // namespace sim
