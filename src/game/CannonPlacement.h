#pragma once
#include <glm/glm.hpp>

namespace engine {
class AssetReader;
}

namespace game {

// A muzzle point of a weapon, relative to the weapon: its forward axis is the firing direction.
// JSON: {"position": [x, y, z], "rotation": [z, x, y Euler degrees as the transform applies them]}
struct CannonPlacement {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};

    static bool Read(engine::AssetReader& reader, CannonPlacement& out);
};

}  // namespace game
