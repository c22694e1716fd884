/*
 * Checks JSON values against the wanted C++ type and keeps a single error line for the whole
 * asset. A top-level reader owns the state; readers for nested objects borrow it, so a fault at
 * any depth stops the reads around it. The ReadValue overloads here write their output only after
 * the checks pass, and a failing one returns Report's false up the chain.
 */
#include "engine/resources/AssetReader.h"

#include <optional>

#include "engine/prefs/FiniteFloat.h"

namespace engine {

// Members initialise in declaration order, so _ownedState must stay declared before _state, which
// takes its address. Only a pointer to the JSON object is kept, so the document has to outlive the
// reader.
AssetReader::AssetReader(const nlohmann::json& object, std::string_view path, Resources& owner)
    : _ownedState(std::make_unique<State>(State{std::string(path), &owner, {}})),
      _state(_ownedState.get()),
      _object(&object) {}

AssetReader::AssetReader(const nlohmann::json& object, State& state, std::string prefix)
    : _state(&state), _object(&object), _prefix(std::move(prefix)) {}

std::string_view AssetReader::AssetName() const {
    const std::string_view path = _state->Path;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Null counts as absent here, the same way Optional treats it.
bool AssetReader::Has(std::string_view name) const {
    const auto it = _object->find(name);
    return it != _object->end() && !it->is_null();
}

bool AssetReader::Fail(std::string_view field, std::string_view message) {
    return Report(FieldName(field), message);
}

// The prefix already ends in a dot: "spawn." and "x" give "spawn.x".
std::string AssetReader::FieldName(std::string_view name) const {
    std::string field = _prefix;
    field += name;
    return field;
}

std::string AssetReader::ElementName(const std::string& field, size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

bool AssetReader::Report(const std::string& field, std::string_view message) {
    // A non-empty Error is itself the fault flag, so later reports must not overwrite it.
    if (Ok()) {
        std::string& line = _state->Error;
        line = _state->Path;
        line += ".json: field \"";
        line += field;
        line += "\": ";
        line += message;
    }
    return false;
}

bool AssetReader::ReadValue(const nlohmann::json& value, bool& out, const std::string& field) {
    if (!value.is_boolean()) return Report(field, "expected true or false");
    out = value.get<bool>();
    return true;
}

bool AssetReader::ReadValue(const nlohmann::json& value, int& out, const std::string& field) {
    // Whole numbers only, and in range: 2.5 or 3e9 for a count is an authoring slip, not a value.
    if (value.is_number_unsigned()) {
        // Compared while still unsigned: 18446744073709551615 read as int64_t would turn into -1
        // and pass the range check below.
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(INT_MAX)) return Report(field, "expected an integer");
        out = static_cast<int>(number);
        return true;
    }
    // A number written as 3.0 is stored as floating point, so it is refused too.
    if (!value.is_number_integer()) return Report(field, "expected an integer");
    const auto number = value.get<int64_t>();
    if (number < INT_MIN || number > INT_MAX) return Report(field, "expected an integer");
    out = static_cast<int>(number);
    return true;
}

bool AssetReader::ReadValue(const nlohmann::json& value, float& out, const std::string& field) {
    if (!value.is_number()) return Report(field, "expected a number");
    // Taken as a double first, so that 1e300, fine as a double but too large for a float, can be
    // detected.
    const std::optional<float> number = FiniteFloat(value.get<double>());
    if (!number) return Report(field, "expected a finite float");
    out = *number;
    return true;
}

bool AssetReader::ReadValue(const nlohmann::json& value, double& out, const std::string& field) {
    if (!value.is_number()) return Report(field, "expected a number");
    out = value.get<double>();
    return true;
}

bool AssetReader::ReadValue(const nlohmann::json& value, std::string& out, const std::string& field) {
    if (!value.is_string()) return Report(field, "expected a string");
    out = value.get<std::string>();
    return true;
}

bool AssetReader::ExpectNumbers(const std::string& field, glm::length_t count) {
    return Report(field, "expected an array of " + std::to_string(count) + " numbers");
}

}  // namespace engine
