/*
 * Writes into a 32-character stack buffer, ample for the longest shortest-form float, whatever the
 * locale.
 */
#include "ads/FloatText.h"

#include <array>
#include <charconv>

namespace ads {

std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace ads
