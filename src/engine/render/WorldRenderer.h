#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderView.h"
#include "engine/render/SurfacePainter.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

class Camera;

// Draws the world through a camera into an SDL renderer: every enabled Renderer (meshes, trails,
// particles) of the loaded scenes, all their triangles depth-sorted together. Call it from the
// render hook before the UI. The camera's projection fills the renderer's whole output, so its
// ScreenSize() should be the output size (otherwise the picture is stretched to fit). Given the
// surface a software renderer draws into, the triangles go straight into it (see SurfacePainter).
class WorldRenderer {
public:
    explicit WorldRenderer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);

    // Through Camera::Main(); draws nothing without one.
    void Render();
    void Render(const Camera& camera);

    // Where the light comes from, in camera space (+x right, +y up, +z ahead); upper left and in
    // front of the scene by default.
    const glm::vec3& LightDirection() const { return _toLight; }
    void SetLightDirection(const glm::vec3& towardsLight) { _toLight = towardsLight; }
    // Share of the colour a face keeps with no light on it.
    float Ambient() const { return _ambient; }
    void SetAmbient(float ambient) { _ambient = ambient; }

    // The last frame, for statistics and tests.
    const RenderView& View() const { return _view; }
    const TriangleBatch& Batch() const { return _batch; }

private:
    static constexpr std::size_t RESERVED_TRIANGLES = 8192;

    SDL_Renderer* _renderer;
    SurfacePainter _painter;
    glm::vec3 _toLight{-1.0f, 1.0f, -1.0f};
    float _ambient = 0.45f;
    RenderView _view;
    TriangleBatch _batch;
};

}  // namespace engine
