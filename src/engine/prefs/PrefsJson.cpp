/*
 * Translates the preference map to and from its JSON text, with one section for each value type. A
 * table indexed by the variant's alternative drives both directions: encoding picks the section by
 * a value's index, and decoding walks the table and calls each section's own decoder. Decoding
 * first parses, then checks the overall shape, then reads the values; the first two steps reject
 * the whole text, while the last skips single bad entries with a warning.
 */
#include "engine/prefs/PrefsJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/FiniteFloat.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// JSON has no literal for these; the float section spells them as strings.
constexpr std::string_view NAN_TEXT = "NaN";
constexpr std::string_view INFINITY_TEXT = "Infinity";
constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-Infinity";

// The unsigned test must come first, because is_number_integer() is true for unsigned numbers as
// well. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check; read as
// uint64_t it is refused. A number with a fraction part, even 3.0, is not an integer here.
std::optional<PrefsValue> DecodeInt(const Json& entry) {
    if (entry.is_number_unsigned()) {
        const auto value = entry.get<std::uint64_t>();
        if (std::in_range<int>(value)) return static_cast<int>(value);
    } else if (entry.is_number_integer()) {
        const auto value = entry.get<std::int64_t>();
        if (std::in_range<int>(value)) return static_cast<int>(value);
    }
    return std::nullopt;
}

std::optional<PrefsValue> DecodeFloat(const Json& entry) {
    // Whole numbers are welcome, so a hand-written 1 loads as 1.0f. A finite double too large for
    // a float, such as 1e39, gives nothing and the entry is skipped.
    if (entry.is_number()) return FiniteFloat(entry.get<double>());
    if (!entry.is_string()) return std::nullopt;
    const auto& text = entry.get_ref<const std::string&>();
    // The spelling must match exactly: "nan" is refused. NaNs come back as the quiet NaN whatever
    // their bits were when saved, since the text does not carry them.
    if (text == NAN_TEXT) return std::numeric_limits<float>::quiet_NaN();
    if (text == INFINITY_TEXT) return std::numeric_limits<float>::infinity();
    if (text == NEGATIVE_INFINITY_TEXT) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

std::optional<PrefsValue> DecodeString(const Json& entry) {
    if (entry.is_string()) return entry.get<std::string>();
    return std::nullopt;
}

// Ties a section's key in the file to its decoder and to the wording used when an entry is
// skipped. Decode returns nothing for an entry it cannot accept.
struct Section {
    const char* Name;
    const char* Expected;
    std::optional<PrefsValue> (*Decode)(const Json& entry);
};

// Indexed by the alternative of PrefsValue.
constexpr Section SECTIONS[] = {
    {"ints", "a 32-bit integer", DecodeInt},
    {"floats", "a float", DecodeFloat},
    {"strings", "a string", DecodeString},
};
// Stops the build when an alternative is added without a section. It compares only the counts, so
// the order of the rows has to be kept in step by hand.
static_assert(std::size(SECTIONS) == std::variant_size_v<PrefsValue>);

// The shortest decimal that reads back as the float (0.1) is far more readable than the float's
// exact double (0.10000000149011612). Loading parses a double and narrows it, so the short form
// is kept only when that path gives back the same bits.
Json EncodeFloat(float value) {
    // NaN and the infinities leave here first because the JSON library would write them as null,
    // which DecodeFloat does not accept.
    if (std::isnan(value)) return NAN_TEXT;
    if (std::isinf(value)) return value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT;
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    // Comparing bits rather than values keeps the sign of zero, as -0 and 0 compare equal. The
    // fallback below cannot lose anything: a float widened to double narrows back to the same
    // float.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value))
        return shortest;
    return static_cast<double>(value);
}

Json EncodeValue(const PrefsValue& value) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    if (const float* number = std::get_if<float>(&value)) return EncodeFloat(*number);
    return std::get<std::string>(value);
}

// Takes both the plain and the ordered JSON type. An indent of -1 gives a single line for log
// messages; 2 gives the layout of the saved file.
std::string Dump(const auto& json, int indent) {
    // Keys and strings come from the player: invalid UTF-8 must not abort a save.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Has to run before DecodeValues, whose get_ref call would throw on a section that is not an
// object, outside the try block in Decode. An absent section is fine, but the version must be the
// integer 1: 1.0 is refused.
std::optional<std::string> ShapeProblem(const Json& document) {
    if (!document.is_object()) return "the top level is not an object";
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != PrefsJson::FORMAT_VERSION)
        return "missing or unknown version";
    for (const Section& section : SECTIONS) {
        const auto found = document.find(section.Name);
        if (found != document.end() && !found->is_object())
            return "\"" + std::string(section.Name) + "\" is not an object";
    }
    return std::nullopt;
}

// The key is written as a JSON string, so a quote or line break inside it is escaped and cannot
// split the log line.
void WarnSkipped(const std::filesystem::path& source, const std::string& key, const Section& section,
                 std::string_view reason) {
    Log::Warning("Preferences file '" + source.string() + "': skipped " + Dump(Json(key), -1) + " in \"" +
                 section.Name + "\" (" + std::string(reason) + ")");
}

PrefsValues DecodeValues(const Json& document, const std::filesystem::path& source) {
    PrefsValues values;
    for (const Section& section : SECTIONS) {
        const auto found = document.find(section.Name);
        if (found == document.end()) continue;
        for (const auto& [key, entry] : found->get_ref<const Json::object_t&>()) {
            std::optional<PrefsValue> value = section.Decode(entry);
            // emplace does not overwrite, so the earlier section wins: a key present in both
            // "ints" and "strings" keeps its int, and the string is reported and dropped.
            if (!value)
                WarnSkipped(source, key, section, "not " + std::string(section.Expected));
            else if (!values.emplace(key, std::move(*value)).second)
                WarnSkipped(source, key, section, "the key already holds another type");
        }
    }
    return values;
}

}  // namespace

std::string PrefsJson::Encode(const PrefsValues& values) {
    Json sections[std::size(SECTIONS)];
    // A default Json is null. Without this step a type with no values would be saved as null
    // instead of {}, and ShapeProblem would reject the whole file at the next load.
    for (Json& section : sections) section = Json::object();
    // The variant index is the section number: 0.5f has index 1 and lands in "floats".
    for (const auto& [key, value] : values) sections[value.index()][key] = EncodeValue(value);

    // Ordered so the version reads first; the sections themselves are sorted by key.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["version"] = FORMAT_VERSION;
    for (size_t i = 0; i < std::size(SECTIONS); ++i) document[SECTIONS[i].Name] = sections[i];
    return Dump(document, 2) + '\n';
}

// Sets problem only when it returns nothing; skipped entries are logged instead and still count as
// success. Empty text is a parse error, not an empty store.
std::optional<PrefsValues> PrefsJson::Decode(const std::string& text, const std::filesystem::path& source,
                                             std::string& problem) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {  // out_of_range too: a number beyond a double
        problem = error.what();
        return std::nullopt;
    }
    if (std::optional<std::string> shapeProblem = ShapeProblem(document)) {
        problem = std::move(*shapeProblem);
        return std::nullopt;
    }
    return DecodeValues(document, source);
}

}  // namespace engine
