/*
 * Builds a Box2D circle from radius and placement, and replaces the stored outline only when it
 * differs.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include "engine/physics/WorldShape.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

b2CircleShape CircleCollider::ShapeAt(const Placement& placement) const {
    b2CircleShape circle;
    circle.m_p.Set(placement.Center.x, placement.Center.y);
    // A circle cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    circle.m_radius = _radius * std::max({placement.Scale.x, placement.Scale.y, placement.Scale.z});
    return circle;
}

bool CircleCollider::WriteOutline(WorldShape& shape, const Placement& placement) const {
    const b2CircleShape next = ShapeAt(placement);
    const auto* current = std::get_if<b2CircleShape>(&shape.Outline);
    // Exact comparison, so even a tiny change rewrites the outline.
    if (current && current->m_p == next.m_p && current->m_radius == next.m_radius) return false;
    shape.Outline = next;
    return true;
}

}  // namespace engine
