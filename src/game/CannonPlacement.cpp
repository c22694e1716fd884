#include "game/CannonPlacement.h"

#include "engine/resources/AssetReader.h"
#include "game/AuthoredRange.h"

namespace game {

namespace {

// On the gun pod, about the size of a ship (the shipped ones sit within 0.41).
constexpr AuthoredRange POSITION{-1.0f, 1.0f};
constexpr AuthoredRange ROTATION{-360.0f, 360.0f};

}  // namespace

bool CannonPlacement::Read(engine::AssetReader& reader, CannonPlacement& out) {
    return reader.Optional("position", out.position, glm::vec3(0.0f)) &&
           reader.Optional("rotation", out.rotation, glm::vec3(0.0f)) &&
           POSITION.Check(reader, "position", out.position) &&
           ROTATION.Check(reader, "rotation", out.rotation);
}

}  // namespace game
