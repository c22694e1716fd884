#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Authored colours: "#RRGGBB" or "#RRGGBBAA" (opaque when the alpha pair is left out).
class HexColor {
public:
    static bool Parse(std::string_view text, glm::vec4& out);
};

}  // namespace engine
