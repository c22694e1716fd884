#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Physics;
class Rigidbody;
struct WorldBody;
struct WorldShape;

// Base of the shapes of the physics world. A collider's shape joins the body of the nearest
// Rigidbody on its object or its parents, placed where the collider sits relative to it (one body,
// several shapes); with no rigidbody anywhere it gets a fixed body of its own. The shape exists
// while the collider is enabled on an active object: disabling it ends its overlaps.
//
// Shapes are flat: the collider's frame is projected onto the plane z = 0 (its centre, its turn
// about z, the object's world scale).
class Collider : public Component {
public:
    // A trigger reports enter/exit and pushes nothing; a contact is reported when either side is one.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    const glm::vec3& Offset() const { return _offset; }
    void SetOffset(const glm::vec3& offset);
    // The rigidbody whose body carries this shape; null for a fixed or disabled collider.
    Rigidbody* AttachedRigidbody() const { return _rigidbody; }

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The collider's frame as seen from its body: centre relative to the body origin, turn about
    // z in radians, and the object's world scale.
    struct Placement {
        glm::vec2 Center;
        float Angle;
        glm::vec3 Scale;
    };
    // Writes the outline at `placement` into the world's shape, new or in use (its contacts
    // survive); false when it already had that outline.
    virtual bool WriteOutline(WorldShape& shape, const Placement& placement) const = 0;
    // A size changed: the shape is rebuilt at the next sync.
    void ShapeChanged() { _shapeDirty = true; }

private:
    friend class Physics;
    friend class Rigidbody;

    void Attach();
    void Detach();
    void Reattach();
    // Follows moves, turns, scale, layer and reparenting since the last sync.
    void Sync();
    void Reshape();
    Rigidbody* FindRigidbody() const;
    Placement PlacementFrom(const glm::vec3& bodyOrigin) const;
    uint32_t PoseKey() const;

    Physics* _physics = nullptr;
    Rigidbody* _rigidbody = nullptr;
    WorldBody* _ownBody = nullptr;  // the fixed body of a collider without a rigidbody
    WorldShape* _shape = nullptr;
    glm::vec3 _offset{0.0f};
    uint32_t _poseKey = 0;
    uint32_t _reparentings = 0;  // Transform::Reparentings() when its body was last looked for
    size_t _slot = 0;            // index in Physics' collider list
    int _layer = 0;
    bool _isTrigger = false;
    bool _shapeDirty = false;
};

}  // namespace engine
