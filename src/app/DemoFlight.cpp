#include "app/DemoFlight.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace app {

void DemoFlight::Update() {
    _phase += engine::Time::Current().DeltaTime() * Speed;
    const glm::vec3 position{Width * std::sin(_phase), Height * std::sin(_phase) * std::cos(_phase), 0.0f};
    const glm::vec3 heading{Width * std::cos(_phase), Height * std::cos(2.0f * _phase), 0.0f};
    transform().SetPosition(position);
    // Nose along the path, deck toward the camera at -z.
    transform().SetRotation(engine::Transform::LookRotation(heading, {0.0f, 0.0f, -1.0f}));
}

}  // namespace app
