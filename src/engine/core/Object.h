#pragma once
#include "engine/core/ObjectId.h"

namespace engine {

// Base of everything a weak handle can point at (scene objects and components). Not copyable:
// identity is the registry slot.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

private:
    friend class ObjectPool;
    // A recycled object's fresh identity: every handle to its former life reads empty.
    void RenewId();

    ObjectId _id;
};

}  // namespace engine
