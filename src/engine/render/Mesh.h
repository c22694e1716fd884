#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Triangles in the object's space (left-handed: +x right, +y up, +z forward). A triangle's front
// is the side from which its corners run clockwise, so cross(b - a, c - a) is its outward normal;
// the renderer lights and culls by it. Colours are optional, per vertex or per triangle, and
// multiply the material's colour.
//
// JSON form: {"vertices": [[x, y, z], ...], "triangles": [[a, b, c], ...],
//             "colors": ["#RRGGBB[AA]" or [r, g, b(, a)] 0..1, one per vertex],
//             "triangleColors": [one per triangle]}
class Mesh {
public:
    std::vector<glm::vec3> Vertices;
    std::vector<glm::ivec3> Triangles;
    std::vector<glm::vec4> VertexColors;    // empty or one per vertex
    std::vector<glm::vec4> TriangleColors;  // empty or one per triangle (wins over vertex colours)

    // Empty with `error` set (naming the field) when the JSON is not a valid mesh.
    static std::optional<Mesh> FromJson(const nlohmann::json& json, std::string& error);
    // Null with one error line naming the file on failure.
    static std::shared_ptr<Mesh> Load(const std::filesystem::path& path);

    // Shapes built in code, centred on the origin, one colour.
    static Mesh Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
    // A simple polygon in the x-y plane (either winding) extruded along z by `depth`.
    static Mesh Prism(const std::vector<glm::vec2>& outline, float depth,
                      const glm::vec4& color = glm::vec4(1.0f));
    // Apex at +z, base circle of `segments` sides at -z.
    static Mesh Cone(float radius, float height, int segments, const glm::vec4& color = glm::vec4(1.0f));
    // A latitude-longitude sphere: `rings` bands of `segments` sides.
    static Mesh Sphere(float radius, int rings, int segments, const glm::vec4& color = glm::vec4(1.0f));
    // A ship-like hull seen from -z: the outline extruded by `thickness`, its -z face raised into
    // a bevelled deck (the outline shrunk by `bevel` towards its centre, 0..1).
    static Mesh Hull(const std::vector<glm::vec2>& outline, float thickness, float bevel = 0.4f,
                     const glm::vec4& color = glm::vec4(1.0f));

    // Appends another mesh moved by `offset`, e.g. to build a ship from parts. Colour lists are
    // kept in step: a part without one is white there.
    void Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f));
    // Radius around the origin that holds every vertex.
    float BoundingRadius() const;
    // False with `error` when a triangle names a missing vertex or a colour list has the wrong size.
    bool Validate(std::string& error) const;
};

}  // namespace engine
