#pragma once
#include "engine/core/ObjectId.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/tween/TweenProperty.h"

namespace engine::detail {

// Target given as an engine object and a property of it. The object is looked up by id on every
// write, so a destroyed target is noticed instead of written through a dangling pointer.
template <class T>
struct ObjectAccessor {
    ObjectId Target;
    TweenProperty<T> Property;

    bool Get(T& out) {
        const Object* object = ObjectRegistry::Get().Resolve(Target);
        if (!object) return false;
        out = Property.Get(*object);
        return true;
    }
    bool Set(const T& value) {
        Object* object = ObjectRegistry::Get().Resolve(Target);
        if (!object) return false;
        Property.Set(*object, value);
        return true;
    }
};

}  // namespace engine::detail
