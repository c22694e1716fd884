#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Rect2D.h"
#include "engine/render/VectorPaint.h"

namespace engine {

// One shape of a vector image, in the image's own units (its "size").
struct VectorShape {
    enum class Kind { Polygon, Circle, RoundedRect };

    Kind Type = Kind::Polygon;
    std::vector<glm::vec2> Points;  // polygon, closed implicitly
    glm::vec2 Center{0.0f};         // circle
    float Radius = 0.0f;            // circle; corner radius of a rounded rectangle
    Rect2D Bounds;                  // rounded rectangle
    bool Filled = true;
    VectorPaint Fill;
    float StrokeWidth = 0.0f;  // 0: no outline
    glm::vec4 StrokeColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
