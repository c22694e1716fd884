/*
 * Condenses a camera and a light direction into the per-frame values that Project and
 * PixelsPerUnit read.
 */
#include "engine/render/RenderView.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

RenderView RenderView::From(const Camera& camera, glm::vec2 viewport, const glm::vec3& toLightInCamera,
                            float ambient) {
    RenderView view;
    view.View = camera.WorldToCameraMatrix();
    view.ViewProjection = camera.ProjectionMatrix() * view.View;
    view.Viewport = viewport;
    const glm::quat rotation = camera.transform().Rotation();
    view.CameraPosition = camera.transform().Position();
    view.CameraUp = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    view.NearClip = camera.NearClipPlane();
    view.Orthographic = camera.Orthographic();
    // A perspective view takes the tangent of half the vertical angle: 60 degrees gives about
    // 0.577 units at depth 1.
    view.HalfHeight =
        view.Orthographic ? camera.OrthographicSize() : std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const float length = glm::length(toLightInCamera);
    // Normalised, then turned by the camera's rotation, so the light follows the camera; a zero
    // vector falls back to light from behind it.
    view.ToLight = rotation * (length > 0.0f ? toLightInCamera / length : glm::vec3(0.0f, 0.0f, -1.0f));
    view.Ambient = ambient;
    return view;
}

}  // namespace engine
