#pragma once
#include "engine/physics/Collider.h"

class b2CircleShape;

namespace engine {

// A disc in the plane; stands in for a sphere too, so the radius grows with the largest axis of
// the object's world scale.
class CircleCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    bool WriteOutline(WorldShape& shape, const Placement& placement) const override;

private:
    b2CircleShape ShapeAt(const Placement& placement) const;

    float _radius = 0.5f;
};

}  // namespace engine
