#pragma once
#include <cstddef>
#include <cstdint>

#include <box2d/b2_math.h>

#include "engine/physics/WorldContact.h"

namespace engine {

struct WorldShape;

// A body of the ShapeWorld: fixed in place, or moving by its velocity; never turned.
struct WorldBody {
    b2Transform Transform;
    // Where the step integrates from, and where the body stood before the last step.
    b2Vec2 Center;
    b2Vec2 Center0;
    b2Vec2 Velocity;
    bool Moving = false;
    uintptr_t UserData = 0;
    WorldShape* Shapes = nullptr;            // newest first
    WorldContact::Edge* Contacts = nullptr;  // newest first
    size_t ContactCount = 0;
    WorldBody* Prev = nullptr;  // the world's list, newest first
    WorldBody* Next = nullptr;
};

}  // namespace engine
