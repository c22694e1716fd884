#pragma once
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace data {

// Three floats that a record saved as JSON can hold, where a glm vector has no JSON form.
struct SerializableVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    SerializableVector3() = default;
    explicit SerializableVector3(const glm::vec3& vector) : X(vector.x), Y(vector.y), Z(vector.z) {}

    glm::vec3 Get() const { return {X, Y, Z}; }

    bool operator==(const SerializableVector3&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SerializableVector3, X, Y, Z)

}  // namespace data
