#pragma once
#include "engine/core/Object.h"

namespace engine {

// A tweenable property of an engine object, as two plain functions. This is how code outside the
// tween library adds targets (anchored positions, layout sizes, alphas...): define a constant
// TweenProperty for the object type, usually from two captureless lambdas that static_cast the
// Object to the concrete class, and pass it to Tweens::To together with the object. The tween keeps
// the object's id, not its address, and stops on its own once the object is destroyed.
//
// T is float, glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat (rotations, slerped).
template <class T>
struct TweenProperty {
    using Getter = T (*)(const Object&);
    using Setter = void (*)(Object&, const T&);

    Getter Get = nullptr;
    Setter Set = nullptr;
};

}  // namespace engine
