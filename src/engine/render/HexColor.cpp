/*
 * Turns hex colour text into channels from 0 to 1, writing the result only once the whole text has
 * parsed.
 */
#include "engine/render/HexColor.h"

#include <charconv>

namespace engine {

bool HexColor::Parse(std::string_view text, glm::vec4& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // The end check catches a pair such as "1G", where parsing succeeds but stops after one
        // digit.
        if (error != std::errc() || end != first + 2) return false;
        channels[i] = float(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
