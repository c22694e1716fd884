/*
 * Builds triangle meshes, either from JSON or as generated solids, and merges them. The JSON path
 * parses the arrays and then validates them together before a mesh is handed out. The generators
 * add vertices in a fixed order, so triangles can be formed by index arithmetic, then wind them so
 * that cross(b - a, c - a) points outward. Convex shapes around the origin get this from
 * OrientOutward, while extruded outlines get it from a counter-clockwise ring.
 */
#include "engine/render/Mesh.h"

#include "engine/render/HexColor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/JsonAsset.h"
#include "engine/render/PolygonArea.h"

namespace engine {

namespace {

// The z component of the 3D cross product: positive when b lies counter-clockwise of a, so (1, 0)
// and (0, 1) give 1.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear whose border
    // touches another remaining vertex is refused.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; triangles come out counter-clockwise.
std::vector<glm::ivec3> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<int> remaining(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i) remaining[i] = int(i);
    std::vector<glm::ivec3> triangles;
    // Each pass cuts off one corner and drops its vertex, so a simple polygon of 5 points yields
    // two ears here and the last triangle after the loop.
    while (remaining.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < remaining.size() && !clipped; ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero when i is 0.
            const int ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            const int ib = remaining[i];
            const int ic = remaining[(i + 1) % remaining.size()];
            const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Collinear corners are skipped too, since their cross product is 0. Passing this test
            // also guarantees the counter-clockwise order that InsideTriangle needs.
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex corner
            const bool empty = std::none_of(remaining.begin(), remaining.end(), [&](int k) {
                return k != ia && k != ib && k != ic && InsideTriangle(polygon[k], a, b, c);
            });
            if (!empty) continue;
            triangles.emplace_back(ia, ib, ic);
            // Only the index list shrinks; the triangles keep referring to positions in the
            // original polygon, which callers rely on when they offset them into a mesh.
            remaining.erase(remaining.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) break;  // degenerate or self-intersecting: keep what was found
    }
    if (remaining.size() == 3) triangles.emplace_back(remaining[0], remaining[1], remaining[2]);
    return triangles;
}

std::vector<glm::vec2> CounterClockwise(std::vector<glm::vec2> outline) {
    // A negative area is taken as clockwise. Reversing here lets the cap and wall code assume one
    // direction whichever way the outline was authored.
    if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
    return outline;
}

// For convex shapes around the origin: turn every triangle to face away from the centre.
void OrientOutward(Mesh& mesh) {
    for (glm::ivec3& t : mesh.Triangles) {
        const glm::vec3 a = mesh.Vertices[t.x], b = mesh.Vertices[t.y], c = mesh.Vertices[t.z];
        // The sum a + b + c is three times the triangle's centre, and only the sign matters, so it
        // isn't divided. A normal pointing against it means the triangle faces inward, and
        // swapping two indices flips it.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(t.y, t.z);
    }
}

void Paint(Mesh& mesh, const glm::vec4& color) {
    mesh.VertexColors.assign(mesh.Vertices.size(), color);
}

int AddVertex(Mesh& mesh, const glm::vec3& v) {
    mesh.Vertices.push_back(v);
    return int(mesh.Vertices.size()) - 1;
}

// Side walls between two copies of a counter-clockwise outline: `front` rings at lower z.
void AddWalls(Mesh& mesh, int front, int back, int count) {
    for (int i = 0; i < count; ++i) {
        // The modulo closes the ring by joining the last point to the first. With 4 points, i = 3
        // gives j = 0.
        const int j = (i + 1) % count;
        // For an edge running along +x at the bottom of the outline, this order gives a normal
        // along -y, away from the solid. A clockwise outline would turn the walls inside out.
        mesh.Triangles.emplace_back(front + i, front + j, back + j);
        mesh.Triangles.emplace_back(front + i, back + j, back + i);
    }
}

// A cap over ring `first`: facing -z reverses the counter-clockwise triangles.
void AddCap(Mesh& mesh, const std::vector<glm::ivec3>& triangles, int first, bool facingBack) {
    for (const glm::ivec3& t : triangles) {
        if (facingBack)
            mesh.Triangles.emplace_back(first + t.x, first + t.y, first + t.z);
        else
            mesh.Triangles.emplace_back(first + t.x, first + t.z, first + t.y);
    }
}

// An array of triples in a mesh file, with the words its errors use.
struct TripleArray {
    const char* Key;
    const char* Shape;      // one entry, as the errors show it
    const char* EntryNote;  // added to the error for a bad entry
};

constexpr TripleArray VERTICES{"vertices", "[x, y, z]", ""};
constexpr TripleArray TRIANGLES{"triangles", "[a, b, c]", " vertex indices"};

// Reads a required array of triples into glm vectors: numbers for float ones, integers for int ones.
template <class Triple>
bool ParseTriples(const nlohmann::json& json, const TripleArray& array, std::vector<Triple>& out,
                  std::string& error) {
    using Number = typename Triple::value_type;
    const auto it = json.find(array.Key);
    // A missing key and a value of the wrong type are refused alike, because the array is
    // required.
    if (it == json.end() || !it->is_array()) {
        error = std::string(array.Key) + ": expected an array of " + array.Shape;
        return false;
    }
    const auto fits = [](const auto& n) {
        // An index must be written as an integer, so 1.0 is refused in a triangle, whereas a
        // vertex coordinate may be written either way.
        return std::is_integral_v<Number> ? n.is_number_integer() : n.is_number();
    };
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), fits)) {
            error = std::string(array.Key) + "[" + std::to_string(i) + "]: expected " + array.Shape +
                    array.EntryNote;
            return false;
        }
        out.emplace_back(v[0].get<Number>(), v[1].get<Number>(), v[2].get<Number>());
    }
    return true;
}

bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
        std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
        // Array channels are taken as written, without clamping or scaling, so they use the 0 to 1
        // scale that hex colours are converted to. A missing fourth value means opaque.
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
               value.size() == 4 ? value[3].get<float>() : 1.0f};
        return true;
    }
    return value.is_string() && HexColor::Parse(value.get_ref<const std::string&>(), out);
}

bool ParseColors(const nlohmann::json& json, const char* key, std::vector<glm::vec4>& out,
                 std::string& error) {
    const auto it = json.find(key);
    // Colours are optional: leaving the key out keeps the list empty, which Validate accepts.
    if (it == json.end()) return true;
    // The comma expression stores the message and then returns false.
    if (!it->is_array()) return error = std::string(key) + ": expected an array", false;
    for (std::size_t i = 0; i < it->size(); ++i) {
        glm::vec4 color;
        if (!ParseColor((*it)[i], color))
            return error = std::string(key) + "[" + std::to_string(i) +
                           "]: expected \"#RRGGBB[AA]\" or [r, g, b(, a)]",
                   false;
        out.push_back(color);
    }
    return true;
}

}  // namespace

std::optional<Mesh> Mesh::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    Mesh mesh;
    // The chain stops at the first failure, so the error describes one problem. Validate comes
    // last because it compares the sizes of arrays that must already be filled.
    if (!ParseTriples(json, VERTICES, mesh.Vertices, error) ||
        !ParseTriples(json, TRIANGLES, mesh.Triangles, error) ||
        !ParseColors(json, "colors", mesh.VertexColors, error) ||
        !ParseColors(json, "triangleColors", mesh.TriangleColors, error) || !mesh.Validate(error))
        return std::nullopt;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Load(const std::filesystem::path& path) {
    std::optional<Mesh> mesh = JsonAsset::Load<Mesh>(path, "mesh");
    if (!mesh) return nullptr;
    return std::make_shared<Mesh>(std::move(*mesh));
}

bool Mesh::Validate(std::string& error) const {
    const int count = int(Vertices.size());
    for (std::size_t i = 0; i < Triangles.size(); ++i) {
        const glm::ivec3& t = Triangles[i];
        // Valid indices run from 0 to count - 1: with 8 vertices, 7 passes and 8 is refused.
        if (t.x < 0 || t.y < 0 || t.z < 0 || t.x >= count || t.y >= count || t.z >= count) {
            error = "triangles[" + std::to_string(i) + "]: vertex index out of range";
            return false;
        }
    }
    // An empty list means that no colours were given; otherwise the list must match the vertices
    // one to one.
    if (!VertexColors.empty() && VertexColors.size() != Vertices.size()) {
        error = "colors: expected one per vertex";
        return false;
    }
    if (!TriangleColors.empty() && TriangleColors.size() != Triangles.size()) {
        error = "triangleColors: expected one per triangle";
        return false;
    }
    return true;
}

Mesh Mesh::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh mesh;
    const glm::vec3 h = size * 0.5f;
    // The bits of i choose the sign on each axis: i = 5 has bits 1 and 4 set, giving +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        mesh.Vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Two triangles per face, by corner bits (x = 1, y = 2, z = 4).
    static constexpr int FACES[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // Corners are listed around each face's perimeter, so both triangles share the diagonal f[0]
    // to f[2]. Their winding is mixed until OrientOutward settles it.
    for (const auto& f : FACES) {
        mesh.Triangles.emplace_back(f[0], f[1], f[2]);
        mesh.Triangles.emplace_back(f[0], f[2], f[3]);
    }
    OrientOutward(mesh);
    Paint(mesh, color);
    return mesh;
}

Mesh Mesh::Prism(const std::vector<glm::vec2>& outline, float depth, const glm::vec4& color) {
    Mesh mesh;
    // Fewer than three points enclose no area, so the result is an empty mesh.
    if (outline.size() < 3) return mesh;
    const std::vector<glm::vec2> ring = CounterClockwise(outline);
    const int n = int(ring.size());
    const float h = depth * 0.5f;
    // The front ring takes indices 0 to n - 1 and the back ring n to 2n - 1; the caps and walls
    // below depend on this order.
    for (const glm::vec2& p : ring) AddVertex(mesh, {p, -h});
    for (const glm::vec2& p : ring) AddVertex(mesh, {p, h});
    // One triangulation serves both caps, shifted by 0 or n. OrientOutward isn't used because an
    // outline may be concave or lie away from the origin.
    const std::vector<glm::ivec3> cap = Triangulate(ring);
    AddCap(mesh, cap, 0, false);
    AddCap(mesh, cap, n, true);
    AddWalls(mesh, 0, n, n);
    Paint(mesh, color);
    return mesh;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): called from the app and the benchmarks
Mesh Mesh::Cone(float radius, float height, int segments, const glm::vec4& color) {
    Mesh mesh;
    // Three segments are the fewest that enclose a volume; smaller requests are raised to that.
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The apex and base centre must be added first: they occupy indices 0 and 1, which is why the
    // rim starts at 2 below.
    const int apex = AddVertex(mesh, {0.0f, 0.0f, h});
    const int base = AddVertex(mesh, {0.0f, 0.0f, -h});
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(segments);
        AddVertex(mesh, {radius * std::cos(a), radius * std::sin(a), -h});
    }
    for (int i = 0; i < segments; ++i) {
        const int p = 2 + i;
        // Wraps to the first rim vertex: with 8 segments, i = 7 pairs vertex 9 with vertex 2.
        const int q = 2 + (i + 1) % segments;
        mesh.Triangles.emplace_back(apex, p, q);
        mesh.Triangles.emplace_back(base, q, p);
    }
    OrientOutward(mesh);
    Paint(mesh, color);
    return mesh;
}

Mesh Mesh::Sphere(float radius, int rings, int segments, const glm::vec4& color) {
    Mesh mesh;
    // Two rings leave a single circle of vertices at the equator, joined directly to both poles.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const int top = AddVertex(mesh, {0.0f, radius, 0.0f});
    for (int r = 1; r < rings; ++r) {
        // Rings 0 and `rings` would be the poles, which are single vertices, so only the circles
        // between them are generated. Four rings place them at 45, 90 and 135 degrees.
        const float polar = glm::pi<float>() * float(r) / float(rings);
        for (int s = 0; s < segments; ++s) {
            const float azimuth = glm::two_pi<float>() * float(s) / float(segments);
            AddVertex(mesh, radius * glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                               std::sin(polar) * std::sin(azimuth)));
        }
    }
    const int bottom = AddVertex(mesh, {0.0f, -radius, 0.0f});
    // Skips the top vertex and wraps s around the circle. With 8 segments, at(2, 8) is 1 + 8 + 0 =
    // 9, the first vertex of the second circle.
    auto at = [segments](int ring, int s) { return 1 + (ring - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        mesh.Triangles.emplace_back(top, at(1, s), at(1, s + 1));
        mesh.Triangles.emplace_back(bottom, at(rings - 1, s), at(rings - 1, s + 1));
        // Fills the bands between neighbouring circles with two triangles per segment; with two
        // rings there is no such band and the loop doesn't run.
        for (int r = 1; r + 1 < rings; ++r) {
            mesh.Triangles.emplace_back(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            mesh.Triangles.emplace_back(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
    OrientOutward(mesh);
    Paint(mesh, color);
    return mesh;
}

Mesh Mesh::Hull(const std::vector<glm::vec2>& outline, float thickness, float bevel, const glm::vec4& color) {
    Mesh mesh;
    if (outline.size() < 3) return mesh;
    const std::vector<glm::vec2> ring = CounterClockwise(outline);
    const int n = int(ring.size());
    // This is the average of the outline's points, not its area centroid, so closely spaced points
    // pull the deck towards them.
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : ring) centre += p;
    centre /= float(n);
    const float h = thickness * 0.5f;
    // A bevel of 0.25 scales the deck to 0.75 of the outline. Clamping keeps the factor from going
    // negative, which would mirror the deck through the centre, or above 1.
    const float shrink = 1.0f - std::clamp(bevel, 0.0f, 1.0f);
    std::vector<glm::vec2> deck;
    deck.reserve(ring.size());
    for (const glm::vec2& p : ring) deck.push_back(centre + (p - centre) * shrink);

    // Rings from front to back: the raised deck, the hull's edge, the flat bottom.
    for (const glm::vec2& p : deck) AddVertex(mesh, {p, -thickness});
    // With thickness 2 the rings sit at z = -2, -1 and 1. Their first indices are 0, n and 2n, as
    // the caps and walls below expect.
    for (const glm::vec2& p : ring) AddVertex(mesh, {p, -h});
    for (const glm::vec2& p : ring) AddVertex(mesh, {p, h});
    const std::vector<glm::ivec3> cap = Triangulate(deck);
    AddCap(mesh, cap, 0, false);
    AddWalls(mesh, 0, n, n);
    AddWalls(mesh, n, 2 * n, n);
    AddCap(mesh, Triangulate(ring), 2 * n, true);
    Paint(mesh, color);
    return mesh;
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset) {
    // Must be read before any vertices are added: it is the shift for the appended indices. With 5
    // vertices already present, triangle (0, 1, 2) becomes (5, 6, 7).
    const int first = int(Vertices.size());
    const bool vertexColors = !VertexColors.empty() || !other.VertexColors.empty();
    const bool triangleColors = !TriangleColors.empty() || !other.TriangleColors.empty();
    // If either mesh has colours, the uncoloured side is filled with white so that the list still
    // has one entry per vertex. This padding must precede the new vertices, or the other mesh's
    // colours would land on the wrong ones.
    if (vertexColors) VertexColors.resize(Vertices.size(), glm::vec4(1.0f));
    if (triangleColors) TriangleColors.resize(Triangles.size(), glm::vec4(1.0f));
    for (const glm::vec3& v : other.Vertices) Vertices.push_back(v + offset);
    for (const glm::ivec3& t : other.Triangles) Triangles.push_back(t + first);
    if (vertexColors) {
        if (other.VertexColors.empty())
            VertexColors.resize(Vertices.size(), glm::vec4(1.0f));
        else
            VertexColors.insert(VertexColors.end(), other.VertexColors.begin(), other.VertexColors.end());
    }
    if (triangleColors) {
        if (other.TriangleColors.empty())
            TriangleColors.resize(Triangles.size(), glm::vec4(1.0f));
        else
            TriangleColors.insert(TriangleColors.end(), other.TriangleColors.begin(),
                                  other.TriangleColors.end());
    }
}

float Mesh::BoundingRadius() const {
    float radius = 0.0f;
    // Distances are measured from the mesh's own origin, so an off-centre mesh gets a larger
    // radius than its size suggests. An empty mesh gives 0.
    for (const glm::vec3& v : Vertices) radius = std::max(radius, glm::length(v));
    return radius;
}

}  // namespace engine
