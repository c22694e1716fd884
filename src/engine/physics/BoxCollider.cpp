/*
 * Builds a turned Box2D rectangle from size and placement, and replaces the stored outline only
 * when it differs.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/WorldShape.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec2& size) {
    _size = size;
    ShapeChanged();
}

b2PolygonShape BoxCollider::ShapeAt(const Placement& placement) const {
    b2PolygonShape box;
    // SetAsBox takes half extents: size 2 at scale 3 gives 3.
    box.SetAsBox(0.5f * _size.x * placement.Scale.x, 0.5f * _size.y * placement.Scale.y,
                 b2Vec2(placement.Center.x, placement.Center.y), placement.Angle);
    return box;
}

bool BoxCollider::WriteOutline(WorldShape& shape, const Placement& placement) const {
    const b2PolygonShape next = ShapeAt(placement);
    const auto* current = std::get_if<b2PolygonShape>(&shape.Outline);
    // Null when the outline holds another shape type, which is then replaced.
    if (current && std::equal(next.m_vertices, next.m_vertices + next.m_count, current->m_vertices))
        return false;
    shape.Outline = next;
    return true;
}

}  // namespace engine
