#pragma once
#include "engine/physics/Collider.h"

class b2PolygonShape;

namespace engine {

// A rectangle in the object's local x-y plane, turned with the object about z.
class BoxCollider final : public Collider {
public:
    const glm::vec2& Size() const { return _size; }
    void SetSize(const glm::vec2& size);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    bool UpdateShape(b2Shape& shape, const Placement& placement) const override;

private:
    b2PolygonShape ShapeAt(const Placement& placement) const;

    glm::vec2 _size{1.0f, 1.0f};
};

}  // namespace engine
