// The transform shortcuts of Tweens, apart so that code using only the generic tweens does not
// link the transform.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

const Transform& AsTransform(const Object& object) {
    return static_cast<const Transform&>(object);
}
Transform& AsTransform(Object& object) {
    return static_cast<Transform&>(object);
}

constexpr TweenProperty<glm::vec3> POSITION{
    [](const Object& o) { return AsTransform(o).Position(); },
    [](Object& o, const glm::vec3& v) { AsTransform(o).SetPosition(v); }};
constexpr TweenProperty<glm::vec3> LOCAL_POSITION{
    [](const Object& o) { return AsTransform(o).LocalPosition(); },
    [](Object& o, const glm::vec3& v) { AsTransform(o).SetLocalPosition(v); }};
constexpr TweenProperty<float> LOCAL_Y{[](const Object& o) { return AsTransform(o).LocalPosition().y; },
                                       [](Object& o, const float& y) {
                                           glm::vec3 p = AsTransform(o).LocalPosition();
                                           p.y = y;
                                           AsTransform(o).SetLocalPosition(p);
                                       }};
constexpr TweenProperty<glm::vec3> LOCAL_SCALE{
    [](const Object& o) { return AsTransform(o).LocalScale(); },
    [](Object& o, const glm::vec3& v) { AsTransform(o).SetLocalScale(v); }};
constexpr TweenProperty<glm::vec3> EULER_ANGLES{
    [](const Object& o) { return AsTransform(o).EulerAngles(); },
    [](Object& o, const glm::vec3& v) { AsTransform(o).SetEulerAngles(v); }};
constexpr TweenProperty<glm::vec3> LOCAL_EULER_ANGLES{
    [](const Object& o) { return AsTransform(o).LocalEulerAngles(); },
    [](Object& o, const glm::vec3& v) { AsTransform(o).SetLocalEulerAngles(v); }};
constexpr TweenProperty<glm::quat> ROTATION{
    [](const Object& o) { return AsTransform(o).Rotation(); },
    [](Object& o, const glm::quat& q) { AsTransform(o).SetRotation(q); }};
constexpr TweenProperty<glm::quat> LOCAL_ROTATION{
    [](const Object& o) { return AsTransform(o).LocalRotation(); },
    [](Object& o, const glm::quat& q) { AsTransform(o).SetLocalRotation(q); }};

uint8_t OptionsFor(RotateMode mode) {
    return mode == RotateMode::Shortest ? detail::TweenOps::SHORTEST : 0;
}

}  // namespace

Tween Tweens::Move(Transform& target, const glm::vec3& end, float duration) {
    return To(target, POSITION, end, duration);
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& end, float duration) {
    return To(target, LOCAL_POSITION, end, duration);
}

Tween Tweens::LocalMoveY(Transform& target, float end, float duration) {
    return To(target, LOCAL_Y, end, duration);
}

Tween Tweens::Scale(Transform& target, const glm::vec3& end, float duration) {
    return To(target, LOCAL_SCALE, end, duration);
}

Tween Tweens::Rotate(Transform& target, const glm::vec3& eulerEnd, float duration, RotateMode mode) {
    return Start(detail::ObjectAccessor<glm::vec3>{target.Id(), EULER_ANGLES}, eulerEnd, duration,
                 OptionsFor(mode));
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& eulerEnd, float duration, RotateMode mode) {
    return Start(detail::ObjectAccessor<glm::vec3>{target.Id(), LOCAL_EULER_ANGLES}, eulerEnd, duration,
                 OptionsFor(mode));
}

Tween Tweens::RotateQuaternion(Transform& target, const glm::quat& end, float duration) {
    return To(target, ROTATION, end, duration);
}

Tween Tweens::LocalRotateQuaternion(Transform& target, const glm::quat& end, float duration) {
    return To(target, LOCAL_ROTATION, end, duration);
}

Tween Tweens::PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(target, LOCAL_POSITION, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(target, LOCAL_SCALE, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(target, LOCAL_EULER_ANGLES, punch, duration, vibrato, elasticity);
}

}  // namespace engine
