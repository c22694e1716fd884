#pragma once
#include <glm/vec2.hpp>

namespace engine {

// A rectangle in UI units with the origin bottom-left and y up: a rect transform's local rect, or
// a screen area in input pixels.
struct UiRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= X && p.x <= X + Width && p.y >= Y && p.y <= Y + Height; }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
