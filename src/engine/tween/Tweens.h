#pragma once
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/PunchCurve.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/detail/EmptyPayload.h"
#include "engine/tween/detail/LambdaAccessor.h"
#include "engine/tween/detail/LerpPayload.h"
#include "engine/tween/detail/ObjectAccessor.h"
#include "engine/tween/detail/PunchPayload.h"
#include "engine/tween/detail/QuatPayload.h"

namespace engine {

class Transform;

// Starts tweens on the current TweenManager. Each returns the new tween's handle for the fluent
// setters (Tween, Sequence); with no current manager it logs a warning and returns an inert
// handle. A tween reads its start value when it first plays (after its delay), not when created.
//
//   _tween = Tweens::LocalMoveY(label, -100.0f, 0.15f);
//   Tweens::To([this] { return _t; }, [this](float t) { _t = t; }, 1.0f, 0.25f)
//       .SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnUpdate([this] { PlaceHand(); });
//   Tweens::Sequence().Insert(0.3f, flight).AppendCallback([this] { Land(); });
//   Tweens::DelayedCall(3.0f, [panel] { if (panel) panel->SetActive(false); }, true);
class Tweens {
public:
    // A float, glm::vec2, vec3, vec4 (colour) or quat (slerped) value reached through a getter and
    // a setter. Both are stored inline and must be trivially copyable: capture pointers,
    // references or handles, not owning objects.
    template <class Getter, class Setter>
    requires std::invocable<Getter&> && std::invocable < Setter&, const detail::GetterValue<Getter>
    & > static Tween To(Getter getter, Setter setter, const detail::GetterValue<Getter>& end,
                        float duration) {
        using T = detail::GetterValue<Getter>;
        return Start<T>(detail::LambdaAccessor<T, Getter, Setter>{getter, setter}, end, duration);
    }
    // A property of an engine object; stops by itself once the object is destroyed.
    template <class T>
    static Tween To(Object& target, const TweenProperty<T>& property, const std::type_identity_t<T>& end,
                    float duration) {
        return Start<T>(detail::ObjectAccessor<T>{target.Id(), property}, end, duration);
    }
    // Shakes a vector property by `punch` and brings it back to its start (see PunchCurve):
    // `vibrato` oscillations per second, `elasticity` (0..1) how far each rebound passes the start.
    static Tween Punch(Object& target, const TweenProperty<glm::vec3>& property, const glm::vec3& punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

    // Transforms. Positions and scales in scene units; Euler angles in degrees.
    static Tween Move(Transform& target, const glm::vec3& end, float duration);  // world position
    static Tween LocalMove(Transform& target, const glm::vec3& end, float duration);
    static Tween LocalMoveY(Transform& target, float end, float duration);        // x and z untouched
    static Tween Scale(Transform& target, const glm::vec3& end, float duration);  // local scale
    static Tween Rotate(Transform& target, const glm::vec3& eulerEnd, float duration,
                        RotateMode mode = RotateMode::Full);  // world rotation
    static Tween LocalRotate(Transform& target, const glm::vec3& eulerEnd, float duration,
                             RotateMode mode = RotateMode::Full);
    static Tween RotateQuaternion(Transform& target, const glm::quat& end, float duration);  // slerp, world
    static Tween LocalRotateQuaternion(Transform& target, const glm::quat& end, float duration);
    static Tween PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);  // local position
    static Tween PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);  // local scale
    static Tween PunchRotation(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);  // local Euler angles

    // An empty sequence to build with Insert/Append; it starts playing with the next update.
    static engine::Sequence Sequence();

    // Calls `callback` once after `delay` seconds, of real time when `ignoreTimeScale`. Kill(true)
    // calls it at once.
    template <class F>
    static Tween DelayedCall(float delay, F&& callback, bool ignoreTimeScale = false) {
        TweenManager* manager = Manager();
        if (!manager) return {};
        return manager->CreateTween(detail::EmptyPayload{}, 0.0f)
            .SetDelay(delay)
            .SetUpdate(ignoreTimeScale)
            .OnComplete(std::forward<F>(callback));
    }

private:
    static TweenManager* Manager();

    template <class T, class Accessor>
    static Tween Start(const Accessor& accessor, const T& end, float duration, uint8_t options = 0) {
        TweenManager* manager = Manager();
        if (!manager) return {};
        if constexpr (std::is_same_v<T, glm::quat>) {
            return manager->CreateTween(
                detail::QuatPayload<Accessor>{glm::identity<glm::quat>(), end, accessor}, duration, options);
        } else {
            static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                              std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>,
                          "tweens move float, glm::vec2, vec3, vec4 or quat values");
            return manager->CreateTween(detail::LerpPayload<T, Accessor>{T{}, end, accessor}, duration,
                                        options);
        }
    }
};

}  // namespace engine
