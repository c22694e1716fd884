#pragma once
#include <cstddef>
#include <cstdint>
#include <variant>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

struct WorldBody;

// A shape carried by a body of the ShapeWorld, in the body's frame.
struct WorldShape {
    using Geometry = std::variant<b2CircleShape, b2PolygonShape>;

    Geometry Outline;
    bool Sensor = false;
    uint16_t Category = 0;  // the layer; the world's listener decides which pairs meet
    uintptr_t UserData = 0;
    WorldBody* Body = nullptr;
    WorldShape* Next = nullptr;  // on its body, newest first
    int32_t Proxy = -1;          // in the world's tree
    // A copy of the tree's fat box, kept next to the shape: contacts test it every step.
    b2AABB Fat;
    size_t CategorySlot = 0;  // in the world's list of its category

    const b2Shape& Base() const {
        return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, Outline);
    }
};

}  // namespace engine
