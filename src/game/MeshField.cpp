/*
 * Resolves a template's mesh path, then loads and parses the file, reporting each failure through
 * the reader under the field's name.
 */
#include "game/MeshField.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/AssetReader.h"

namespace game {

bool MeshField::Read(engine::AssetReader& reader, std::string_view name,
                     std::shared_ptr<const engine::Mesh>& out, bool required) {
    std::string path;
    if (required ? !reader.Required(name, path) : !reader.Optional(name, path, std::string())) return false;
    // An empty path is an error only for a required field; otherwise it clears the mesh and counts
    // as success.
    if (path.empty()) {
        if (required) return reader.Fail(name, "expected the path of a mesh file");
        out.reset();
        return true;
    }
    std::ifstream stream(reader.Owner().Root() / (path + ".json"), std::ios::binary);
    if (!stream) return reader.Fail(name, "no mesh file at \"" + path + "\"");
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded()) return reader.Fail(name, "mesh \"" + path + "\" is not valid JSON");
    std::string error;
    std::optional<engine::Mesh> mesh = engine::Mesh::FromJson(json, error);
    if (!mesh) return reader.Fail(name, "mesh \"" + path + "\": " + error);
    // Reached only on success; a failed load leaves the caller's mesh untouched.
    out = std::make_shared<const engine::Mesh>(std::move(*mesh));
    return true;
}

}  // namespace game
