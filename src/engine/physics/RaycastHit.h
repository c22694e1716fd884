#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

// What a ray cast found: where, how far along the ray, and which collider.
struct RaycastHit {
    glm::vec3 Point{0.0f};
    float Distance = 0.0f;
    Collider* HitCollider = nullptr;
};

}  // namespace engine
