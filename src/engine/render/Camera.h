#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {

// A view of the scene from its object's transform, looking along the object's +z with +y up
// (left-handed, like the scene). Screen points are pixels with the origin at the bottom left.
class Camera final : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera tagged MAIN_CAMERA_TAG on an active object; null when there is none.
    static Camera* Main();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Half the view's height in scene units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    // The pixel size of the screen this camera fills.
    const glm::vec2& ScreenSize() const { return _screenSize; }
    void SetScreenSize(float width, float height) { _screenSize = {width, height}; }
    float Aspect() const { return _screenSize.y > 0.0f ? _screenSize.x / _screenSize.y : 1.0f; }

    // World to camera space: +z ahead, +y up, +x right.
    glm::mat4 WorldToCameraMatrix() const;
    // Camera space to clip space, depth -1 at the near plane and 1 at the far plane.
    glm::mat4 ProjectionMatrix() const;

    // The ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const glm::vec2& screenPixel) const;
    // x, y in pixels; z is the depth ahead of the camera in scene units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The point at depth screen.z ahead of the camera under pixel (screen.x, screen.y).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera-space x and y per unit of depth (perspective) or in units (orthographic) at the
    // screen's edges.
    glm::vec2 HalfExtent() const;
    glm::vec2 ScreenToNdc(const glm::vec2& pixel) const;

    glm::vec2 _screenSize{1280.0f, 720.0f};
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
};

}  // namespace engine
