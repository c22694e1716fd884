#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

// Scene decoration: tumbles steadily about a random axis drawn before its first frame.
class Asteroid final : public engine::Component {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 200.0f;

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 axis{0.0f};
};

}  // namespace game
