#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Collider;
class Physics;
struct WorldBody;

// A body moved by its velocity in the plane z = 0: no gravity, no drag, no turning, never asleep.
// The physics step moves the object; setting the object's position places the body there before
// the next step. The body exists while the component is enabled on an active object.
class Rigidbody final : public Component {
public:
    Rigidbody();

    // z is always 0.
    glm::vec3 Velocity() const;
    // z is ignored. Kept while the body is disabled.
    void SetVelocity(const glm::vec3& velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class Physics;

    bool HasBody() const { return _body != nullptr; }
    // Takes over colliders below this object that attached elsewhere before this body existed.
    void AdoptColliders(Transform& node);
    void PushPose();
    void WriteBack();
    uint32_t PoseKey() const;

    Physics* _physics = nullptr;
    WorldBody* _body = nullptr;
    std::vector<Collider*> _colliders;
    std::vector<Collider*> _staying;  // scratch of OnDisable
    glm::vec2 _velocity{0.0f};
    glm::vec2 _syncedPosition{0.0f, 0.0f};  // the body's position as the transform last had it
    uint32_t _poseKey = 0;
    // Version bumps of our own write-backs, so they don't read as moves by game code.
    uint32_t _writeBumps = 0;
    size_t _slot = 0;  // index in Physics' rigidbody list
    static constexpr size_t USUAL_COLLIDERS = 4;
};

}  // namespace engine
