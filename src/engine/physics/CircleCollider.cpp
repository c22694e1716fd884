#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>

namespace engine {

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

b2CircleShape CircleCollider::ShapeAt(const Placement& placement) const {
    b2CircleShape circle;
    circle.m_p.Set(placement.Center.x, placement.Center.y);
    circle.m_radius = _radius * std::max({placement.Scale.x, placement.Scale.y, placement.Scale.z});
    return circle;
}

b2Fixture* CircleCollider::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    return AddFixture(body, def, ShapeAt(placement));
}

bool CircleCollider::UpdateShape(b2Shape& shape, const Placement& placement) const {
    auto& current = static_cast<b2CircleShape&>(shape);
    const b2CircleShape next = ShapeAt(placement);
    if (current.m_p == next.m_p && current.m_radius == next.m_radius) return false;
    current.m_p = next.m_p;
    current.m_radius = next.m_radius;
    return true;
}

}  // namespace engine
