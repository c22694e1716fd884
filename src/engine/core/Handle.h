#pragma once
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

// Weak reference to an engine object: reads as empty once the object is destroyed. This is the
// engine's destroyed-object test; use it for every reference that can outlive its target.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : _id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Handle(const T& object) : _id(static_cast<const Object&>(object).Id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : _id(other.Id()) {}

    T* Get() const { return static_cast<T*>(ObjectRegistry::Get().Resolve(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

private:
    ObjectId _id;
};

}  // namespace engine
