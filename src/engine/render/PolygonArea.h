#pragma once
#include <cstddef>
#include <span>

#include <glm/vec2.hpp>

namespace engine {

// Shoelace area of a closed outline: positive when its points run anticlockwise (y up).
inline float SignedArea(std::span<const glm::vec2> polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

}  // namespace engine
