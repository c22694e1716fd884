// The transform shortcuts of Tweens, apart so that code using only the generic tweens does not
// link the transform.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {

// The downcast is unchecked. It holds because every accessor built in this unit takes its id from
// a Transform reference; pairing these properties with another kind of Object would be undefined
// behaviour.
const Transform& AsTransform(const Object& object) {
    return static_cast<const Transform&>(object);
}
Transform& AsTransform(Object& object) {
    return static_cast<Transform&>(object);
}

// A property read and written through a pair of the transform's own accessors.
template <class T, auto GET, auto SET>
constexpr TweenProperty<T> TransformProperty() {
    // GET and SET are template arguments, not captures, so both lambdas stay captureless and
    // convert to the plain function pointers TweenProperty stores.
    return {[](const Object& o) -> T { return (AsTransform(o).*GET)(); },
            [](Object& o, const T& v) { (AsTransform(o).*SET)(v); }};
}

constexpr auto POSITION = TransformProperty<glm::vec3, &Transform::Position, &Transform::SetPosition>();
constexpr auto LOCAL_POSITION =
    TransformProperty<glm::vec3, &Transform::LocalPosition, &Transform::SetLocalPosition>();
constexpr TweenProperty<float> LOCAL_Y{[](const Object& o) { return AsTransform(o).LocalPosition().y; },
                                       [](Object& o, const float& y) {
                                           // Reads the whole position back on every write and
                                           // replaces only y, so x and z may be changed by other
                                           // code while the tween runs. With the position at (3,
                                           // 0, 5), writing y = 2 gives (3, 2, 5).
                                           glm::vec3 p = AsTransform(o).LocalPosition();
                                           p.y = y;
                                           AsTransform(o).SetLocalPosition(p);
                                       }};
constexpr auto LOCAL_SCALE =
    TransformProperty<glm::vec3, &Transform::LocalScale, &Transform::SetLocalScale>();
// Euler properties are plain vec3 values, so they go through LerpPayload axis by axis, unlike the
// quaternion properties below.
constexpr auto EULER_ANGLES =
    TransformProperty<glm::vec3, &Transform::EulerAngles, &Transform::SetEulerAngles>();
constexpr auto LOCAL_EULER_ANGLES =
    TransformProperty<glm::vec3, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>();
// The glm::quat value type is what makes Tweens::Start choose QuatPayload, and so a slerp instead
// of a component-wise lerp.
constexpr auto ROTATION = TransformProperty<glm::quat, &Transform::Rotation, &Transform::SetRotation>();
constexpr auto LOCAL_ROTATION =
    TransformProperty<glm::quat, &Transform::LocalRotation, &Transform::SetLocalRotation>();

// Full maps to no option bits, leaving the change as end minus start, so 0 to 720 degrees makes
// two whole turns.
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

// Calls Start directly because To has no way to pass option bits. With Shortest, going from 350 to
// 10 degrees on an axis gives a change of -340, which LerpPayload wraps to 20: the tween runs up
// to 370, the same orientation as 10, instead of turning back through 340 degrees.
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

// The punch is in degrees and is added to the local Euler angles axis by axis, without any
// wrapping.
Tween Tweens::PunchRotation(Transform& target, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(target, LOCAL_EULER_ANGLES, punch, duration, vibrato, elasticity);
}

}  // namespace engine
