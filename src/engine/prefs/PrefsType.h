#pragma once
#include <string_view>

namespace engine {

// The type of a stored preference, in the order of PrefsValue's alternatives.
enum class PrefsType { Int, Float, String };

constexpr std::string_view PrefsTypeName(PrefsType type) {
    switch (type) {
        case PrefsType::Int:
            return "an integer";
        case PrefsType::Float:
            return "a float";
        case PrefsType::String:
            return "a string";
    }
    return "a value";
}

}  // namespace engine
