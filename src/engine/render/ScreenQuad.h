#pragma once
#include <array>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Rect2D.h"

namespace engine {

// A rectangle after a planar transform (rotation, non-uniform scale, mirroring): a parallelogram
// in pixels, given by where the rectangle's top-left corner lands and the edges from there to its
// top-right and bottom-left corners. Points in it are named in unit coordinates of the original
// rectangle, (0, 0) top-left and (1, 1) bottom-right. With unit-length edges it maps pixels of an
// upright frame instead.
struct ScreenQuad {
    glm::vec2 TopLeft{0.0f};
    glm::vec2 Across{0.0f};  // to the top-right corner
    glm::vec2 Down{0.0f};    // to the bottom-left corner

    static ScreenQuad FromRect(const Rect2D& rect) {
        return {{rect.X, rect.Y}, {rect.W, 0.0f}, {0.0f, rect.H}};
    }

    glm::vec2 At(glm::vec2 unit) const { return TopLeft + Across * unit.x + Down * unit.y; }
    // The quad covering a part of the rectangle given in unit coordinates.
    ScreenQuad Part(const Rect2D& unit) const {
        return {At(unit.Position()), Across * unit.W, Down * unit.H};
    }
    float Width() const { return glm::length(Across); }
    float Height() const { return glm::length(Down); }

    // Top-left, top-right, bottom-right, bottom-left: the order Render2D's quads take.
    std::array<glm::vec2, 4> Corners() const {
        return {TopLeft, TopLeft + Across, TopLeft + Across + Down, TopLeft + Down};
    }
    Rect2D Bounds() const {
        const std::array<glm::vec2, 4> c = Corners();
        const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace engine
