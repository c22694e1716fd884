#pragma once
#include <glm/glm.hpp>

namespace engine {

// A half-line: an origin and a unit direction.
class Ray {
public:
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : _origin(origin), _direction(glm::normalize(direction)) {}

    const glm::vec3& Origin() const { return _origin; }
    const glm::vec3& Direction() const { return _direction; }
    glm::vec3 GetPoint(float distance) const { return _origin + _direction * distance; }

private:
    glm::vec3 _origin;
    glm::vec3 _direction;
};

}  // namespace engine
