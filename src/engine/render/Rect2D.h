#pragma once
#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// A screen rectangle in pixels, origin top-left, y down.
struct Rect2D {
    float X = 0.0f;
    float Y = 0.0f;
    float W = 0.0f;
    float H = 0.0f;

    float Right() const { return X + W; }
    float Bottom() const { return Y + H; }
    glm::vec2 Position() const { return {X, Y}; }
    glm::vec2 Size() const { return {W, H}; }
    glm::vec2 Center() const { return {X + W * 0.5f, Y + H * 0.5f}; }
    bool IsEmpty() const { return W <= 0.0f || H <= 0.0f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= X && p.x < Right() && p.y >= Y && p.y < Bottom();
    }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
        const float left = std::max(a.X, b.X);
        const float top = std::max(a.Y, b.Y);
        const float right = std::min(a.Right(), b.Right());
        const float bottom = std::min(a.Bottom(), b.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }

    friend bool operator==(const Rect2D&, const Rect2D&) = default;
};

}  // namespace engine
