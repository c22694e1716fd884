#include "game/AuthoredRange.h"

#include <array>
#include <charconv>

#include "engine/resources/AssetReader.h"

namespace game {

namespace {

// Plain decimals, never an exponent: "1000000", "0.01".
std::string BoundText(float bound) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), bound, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string AuthoredRange::Message() const {
    return "must be from " + BoundText(Min) + " to " + BoundText(Max);
}

bool AuthoredRange::Check(engine::AssetReader& reader, std::string_view field, float value) const {
    return Contains(value) || Fail(reader, field);
}

bool AuthoredRange::Check(engine::AssetReader& reader, std::string_view field, int value) const {
    // Exact enough: the bounds of counts and prices are far below float's integer limit.
    return Contains(static_cast<float>(value)) || Fail(reader, field);
}

bool AuthoredRange::Fail(engine::AssetReader& reader, std::string_view field) const {
    return reader.Fail(field, Message());
}

}  // namespace game
