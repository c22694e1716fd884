#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <box2d/b2_polygon_shape.h>

namespace engine {

void BoxCollider::SetSize(const glm::vec2& size) {
    _size = size;
    ShapeChanged();
}

b2PolygonShape BoxCollider::ShapeAt(const Placement& placement) const {
    b2PolygonShape box;
    box.SetAsBox(0.5f * _size.x * placement.Scale.x, 0.5f * _size.y * placement.Scale.y,
                 b2Vec2(placement.Center.x, placement.Center.y), placement.Angle);
    return box;
}

b2Fixture* BoxCollider::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    return AddFixture(body, def, ShapeAt(placement));
}

bool BoxCollider::UpdateShape(b2Shape& shape, const Placement& placement) const {
    auto& current = static_cast<b2PolygonShape&>(shape);
    const b2PolygonShape next = ShapeAt(placement);
    const bool same = std::equal(next.m_vertices, next.m_vertices + next.m_count, current.m_vertices);
    if (same) return false;
    current = next;
    return true;
}

}  // namespace engine
