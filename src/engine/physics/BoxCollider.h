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
    bool WriteOutline(WorldShape& shape, const Placement& placement) const override;

private:
    b2PolygonShape ShapeAt(const Placement& placement) const;

    glm::vec2 _size{1.0f, 1.0f};
};

}  // namespace engine
