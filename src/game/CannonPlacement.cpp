#include "game/CannonPlacement.h"

#include "engine/resources/AssetReader.h"

namespace game {

bool CannonPlacement::Read(engine::AssetReader& reader, CannonPlacement& out) {
    return reader.Optional("position", out.position, glm::vec3(0.0f)) &&
           reader.Optional("rotation", out.rotation, glm::vec3(0.0f));
}

}  // namespace game
