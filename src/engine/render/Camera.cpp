/*
 * Keeps a process-wide list of enabled cameras and converts between world space and screen pixels.
 * OnEnable and OnDisable maintain the list that Main searches, so among several tagged cameras the
 * earliest enabled wins. Both pixel-to-world conversions go through ScreenToNdc and HalfExtent,
 * which WorldToScreenPoint applies in reverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras())
        if (camera->gameObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = transform();
    // The conjugate inverts a unit quaternion, so this undoes the position first and then the
    // rotation; the object's scale plays no part.
    return glm::toMat4(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (!_orthographic) return glm::perspectiveLH_NO(glm::radians(_fieldOfView), Aspect(), _near, _far);
    const glm::vec2 half = HalfExtent();
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, _near, _far);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPixel) const {
    const Transform& t = transform();
    const glm::quat rotation = t.Rotation();
    const glm::vec2 offset = HalfExtent() * ScreenToNdc(screenPixel);
    if (_orthographic)
        return {t.Position() + rotation * glm::vec3(offset, _near), rotation * glm::vec3(0, 0, 1)};
    // With z at 1, multiplying by _near lands exactly on the near plane. The direction is handed
    // over without being normalised.
    const glm::vec3 direction(offset, 1.0f);
    return {t.Position() + rotation * (direction * _near), rotation * direction};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 local = glm::conjugate(t.Rotation()) * (world - t.Position());
    const glm::vec2 planar = _orthographic ? glm::vec2(local) : glm::vec2(local) / local.z;
    const glm::vec2 ndc = planar / HalfExtent();
    return {(ndc + 1.0f) * 0.5f * _screenSize, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Transform& t = transform();
    const glm::vec2 offset = HalfExtent() * ScreenToNdc(glm::vec2(screen));
    const glm::vec3 local =
        _orthographic ? glm::vec3(offset, screen.z) : glm::vec3(offset * screen.z, screen.z);
    return t.Position() + t.Rotation() * local;
}

glm::vec2 Camera::HalfExtent() const {
    // Perspective extents are taken at depth 1: 60 degrees gives tan(30°), about 0.577, and a
    // 1280x720 screen widens that to about 1.026 in x.
    const float halfHeight = _orthographic ? _orthographicSize : std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec2 Camera::ScreenToNdc(const glm::vec2& pixel) const {
    // Maps 0 to -1 and the full size to 1, so x = 640 on a 1280-pixel screen gives 0.
    return pixel / _screenSize * 2.0f - 1.0f;
}

}  // namespace engine
