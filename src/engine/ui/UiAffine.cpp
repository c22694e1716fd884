/*
 * Flattens a transform's local position, rotation and scale into a 2D map by dropping z, ready for
 * Then to compose under a parent's map.
 */
#include "engine/ui/UiAffine.h"

#include "engine/core/Transform.h"

namespace engine {

UiAffine UiAffine::FromLocal(const Transform& transform) {
    const glm::vec3& scale = transform.LocalScale();
    const glm::quat& q = transform.LocalRotation();
    UiAffine local;
    local.Origin = glm::vec2(transform.LocalPosition());
    // The common case, no rotation, without building a rotation matrix.
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        local.AxisX = {scale.x, 0.0f};
        local.AxisY = {0.0f, scale.y};
        return local;
    }
    const glm::mat3 r = glm::mat3_cast(q);
    // A quarter turn about z with scale.x 2 gives AxisX (0, 2).
    local.AxisX = glm::vec2(r[0]) * scale.x;
    local.AxisY = glm::vec2(r[1]) * scale.y;
    return local;
}

}  // namespace engine
