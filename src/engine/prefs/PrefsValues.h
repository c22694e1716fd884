#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A preference holds exactly one of these; the alternative is its type.
using PrefsValue = std::variant<int, float, std::string>;  // PrefsType follows this order

// Ordered, so the saved file lists keys alphabetically; transparent, so lookups by string_view
// do not allocate.
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

}  // namespace engine
