#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How a vector shape is filled: one colour, or a linear gradient across the shape's bounds.
// The angle is the direction the gradient runs, in degrees clockwise from pointing right on
// screen (y down): 0 runs left to right, 90 top to bottom.
struct VectorPaint {
    glm::vec4 From{1.0f};
    glm::vec4 To{1.0f};
    float Angle = 0.0f;
    bool Gradient = false;

    static VectorPaint Solid(const glm::vec4& color) { return {color, color, 0.0f, false}; }
    static VectorPaint Linear(const glm::vec4& from, const glm::vec4& to, float angle) {
        return {from, to, angle, true};
    }
};

}  // namespace engine
