#pragma once
#include <array>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Rect2D.h"
#include "engine/render/ScreenQuad.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Render2D;
class Sprite;

// What a graphic needs to draw itself: the renderer, its own placement on the screen, the alpha
// of its canvas groups and its canvas's scale. UI space has its origin at the bottom-left and
// Render2D's at the top-left; the flip happens here and nowhere else.
struct UiDrawContext {
    Render2D& Renderer;
    const Sprite& WhiteSprite;  // stands in for a missing sprite where a texture is needed
    float ScreenHeight = 0.0f;
    UiAffine World;
    float Alpha = 1.0f;
    float ScaleFactor = 1.0f;

    glm::vec2 ToScreen(glm::vec2 world) const { return {world.x, ScreenHeight - world.y}; }
    // The pixel rectangle covering a local rect (its bounding box when rotated).
    Rect2D ScreenRect(const UiRect& local) const {
        const std::array<glm::vec2, 4> c = Corners(local);
        const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
        const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Top-left, top-right, bottom-right, bottom-left on the screen, as Render2D's quads want them.
    std::array<glm::vec2, 4> Corners(const UiRect& local) const {
        const glm::vec2 min = local.Min();
        const glm::vec2 max = local.Max();
        return {ToScreen(World.Apply({min.x, max.y})), ToScreen(World.Apply(max)),
                ToScreen(World.Apply({max.x, min.y})), ToScreen(World.Apply(min))};
    }
    // The local rect on the screen with its rotation, scale and mirroring.
    ScreenQuad Quad(const UiRect& local) const {
        const std::array<glm::vec2, 4> c = Corners(local);
        return {c[0], c[1] - c[0], c[3] - c[0]};
    }
    bool IsAxisAligned() const { return World.IsAxisAligned(); }
};

}  // namespace engine
