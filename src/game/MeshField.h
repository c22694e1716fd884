#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {
class AssetReader;
}

namespace game {

// A template field naming a mesh file of the resources folder ("Meshes/Sparrow", no extension).
// The mesh is read while the template loads, so a broken mesh is the template's own one error
// line and instances share the loaded triangles.
struct MeshField {
    // Absent or null leaves `out` empty when not `required`.
    static bool Read(engine::AssetReader& reader, std::string_view name,
                     std::shared_ptr<const engine::Mesh>& out, bool required);
};

}  // namespace game
