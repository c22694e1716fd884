/*
 * Ties an object's identity to its lifetime by taking a registry slot when built and releasing it
 * when destroyed.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : _id(ObjectRegistry::Get().Acquire(this)) {}

Object::~Object() {
    ObjectRegistry::Get().Release(_id);
}

void Object::RenewId() {
    ObjectRegistry& registry = ObjectRegistry::Get();
    // Released first, so Acquire reuses the same slot under its next generation.
    registry.Release(_id);
    _id = registry.Acquire(this);
}

}  // namespace engine
