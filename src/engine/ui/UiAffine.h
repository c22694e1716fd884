#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// The planar part of a transform: where the local x and y axes and the origin land on the screen.
// The UI composes these down the hierarchy once per walk instead of asking every transform for
// its world matrix (which walks up to the root each time).
struct UiAffine {
    glm::vec2 AxisX{1.0f, 0.0f};
    glm::vec2 AxisY{0.0f, 1.0f};
    glm::vec2 Origin{0.0f, 0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return AxisX * p.x + AxisY * p.y + Origin; }
    UiAffine Then(const UiAffine& local) const {
        return {AxisX * local.AxisX.x + AxisY * local.AxisX.y, AxisX * local.AxisY.x + AxisY * local.AxisY.y,
                Apply(local.Origin)};
    }
    // No rotation or mirroring: rectangles stay rectangles with the same corner order.
    bool IsAxisAligned() const {
        return AxisX.y == 0.0f && AxisY.x == 0.0f && AxisX.x > 0.0f && AxisY.y > 0.0f;
    }
    // False for a collapsed map (a zero scale), which hits nothing.
    bool Invert(UiAffine& out) const {
        const float det = AxisX.x * AxisY.y - AxisY.x * AxisX.y;
        if (det == 0.0f) return false;
        const float inv = 1.0f / det;
        out.AxisX = glm::vec2(AxisY.y, -AxisX.y) * inv;
        out.AxisY = glm::vec2(-AxisY.x, AxisX.x) * inv;
        out.Origin = -(out.AxisX * Origin.x + out.AxisY * Origin.y);
        return true;
    }

    static UiAffine FromLocal(const Transform& transform);
    static UiAffine FromMatrix(const glm::mat4& m) {
        return {glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3])};
    }
};

}  // namespace engine
