#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

// One frame's view of the world: the camera's projection onto the output pixels (origin top-left)
// and the light. Made once per frame by the WorldRenderer and handed to every renderer.
struct RenderView {
    struct Point {
        glm::vec2 Pixel{0.0f};
        float Depth = 0.0f;  // ahead of the camera, in scene units
    };

    glm::mat4 ViewProjection{1.0f};
    glm::mat4 View{1.0f};
    glm::vec2 Viewport{0.0f};
    glm::vec3 CameraPosition{0.0f};
    glm::vec3 CameraUp{0.0f, 1.0f, 0.0f};
    float NearClip = 0.3f;
    float HalfHeight = 1.0f;  // camera-space half height of the view at depth 1 (or in units, orthographic)
    bool Orthographic = false;
    glm::vec3 ToLight{0.0f, 0.0f, -1.0f};  // unit, world space
    float Ambient = 0.4f;

    static RenderView From(const Camera& camera, glm::vec2 viewport, const glm::vec3& toLightInCamera,
                           float ambient);

    Point Project(const glm::vec3& world) const {
        const glm::vec4 clip = ViewProjection * glm::vec4(world, 1.0f);
        const float depth = View[0][2] * world.x + View[1][2] * world.y + View[2][2] * world.z + View[3][2];
        const float w = clip.w != 0.0f ? clip.w : 1e-6f;
        return {{(clip.x / w + 1.0f) * 0.5f * Viewport.x, (1.0f - clip.y / w) * 0.5f * Viewport.y}, depth};
    }
    // How many output pixels one scene unit covers at a depth.
    float PixelsPerUnit(float depth) const {
        const float extent = Orthographic ? HalfHeight : HalfHeight * (depth > NearClip ? depth : NearClip);
        return Viewport.y * 0.5f / extent;
    }
};

}  // namespace engine
