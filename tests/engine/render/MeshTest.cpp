/*
 * Checks meshes from the shape builders, the JSON reader and Append. A triangle's facing follows
 * from its vertex order, so the shape tests rebuild each normal from the indices and compare it
 * with the direction expected there. The JSON tests cover both accepted colour forms and the start
 * of each error message. Append is checked for shifted indices, moved vertices and filled-in
 * colours.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// For a shape convex around the origin every face must turn away from it: the renderer culls
// and lights by that.
void ExpectFacingOutward(const Mesh& mesh) {
    // Without triangles the loop below would check nothing and pass.
    ASSERT_FALSE(mesh.Triangles.empty());
    std::string error;
    // Validation comes first because the loop indexes Vertices without a bounds check.
    ASSERT_TRUE(mesh.Validate(error)) << error;
    for (const glm::ivec3& t : mesh.Triangles) {
        const glm::vec3 a = mesh.Vertices[t.x], b = mesh.Vertices[t.y], c = mesh.Vertices[t.z];
        // Order decides the sign: (0,0,0), (0,1,0), (1,0,0) gives (0,0,-1), and swapping the last
        // two gives (0,0,1). A triangle without area gives a zero normal and fails the strict
        // comparison as well.
        const glm::vec3 normal = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f), 0.0f) << t.x << " " << t.y << " " << t.z;
    }
}

// Listed counter-clockwise with y up, so the reversed copy used below is the clockwise case.
const std::vector<glm::vec2> HEXAGON{{1, 0},  {0.5f, 0.87f},   {-0.5f, 0.87f},
                                     {-1, 0}, {-0.5f, -0.87f}, {0.5f, -0.87f}};

TEST(Mesh, BuiltShapesFaceOutward) {
    ExpectFacingOutward(Mesh::Box({1, 2, 3}));
    ExpectFacingOutward(Mesh::Cone(0.5f, 1.0f, 8));
    ExpectFacingOutward(Mesh::Sphere(1.0f, 5, 8));
    ExpectFacingOutward(Mesh::Prism(HEXAGON, 0.5f));
    ExpectFacingOutward(Mesh::Prism({HEXAGON.rbegin(), HEXAGON.rend()}, 0.5f));  // either winding
    ExpectFacingOutward(Mesh::Hull(HEXAGON, 0.4f, 0.5f));
}

TEST(Mesh, ConcaveOutlineIsCappedWithoutFillingItsNotch) {
    // A "U": the notch between the arms must stay open.
    const std::vector<glm::vec2> u{{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}};
    const Mesh mesh = Mesh::Prism(u, 1.0f);
    float capArea = 0.0f;
    for (const glm::ivec3& t : mesh.Triangles) {
        const glm::vec3 a = mesh.Vertices[t.x], b = mesh.Vertices[t.y], c = mesh.Vertices[t.z];
        // A depth of 1 puts the front cap at z = -0.5, and requiring it of all three corners
        // leaves out the side walls.
        if (a.z == -0.5f && b.z == -0.5f && c.z == -0.5f) {
            capArea += 0.5f * glm::length(glm::cross(b - a, c - a));
            EXPECT_LT(glm::cross(b - a, c - a).z, 0.0f);  // the front cap faces -z
            const glm::vec3 centre = (a + b + c) / 3.0f;
            EXPECT_FALSE(centre.x > -1 && centre.x < 1 && centre.y > 0) << "triangle in the notch";
        }
    }
    // The 4 by 3 outline less the 2 by 2 notch is 8. The sum catches missing or overlapping
    // triangles, which the centre test alone would let through.
    EXPECT_NEAR(capArea, 4.0f * 3.0f - 2.0f * 2.0f, 1e-4f);
}

TEST(Mesh, JsonGivesVerticesTrianglesAndColours) {
    std::string error;
    const auto mesh = Mesh::FromJson(nlohmann::json::parse(R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]],
        "triangles": [[0,1,2]], "colors": ["#ff0000", [0,1,0], [0,0,1,0.5]]})"),
                                     error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->Triangles.at(0), glm::ivec3(0, 1, 2));
    // Colours given without alpha, as hex here, come out opaque.
    EXPECT_EQ(mesh->VertexColors.at(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mesh->VertexColors.at(2), glm::vec4(0, 0, 1, 0.5f));
}

TEST(Mesh, JsonErrorsNameTheField) {
    // Each pair holds the input and the start of its error. The "#fff" case also has too few
    // colours, so a bad entry must be reported before the count.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"triangles": []})", "vertices"},
        {R"({"vertices": [[0,0,0]], "triangles": [[0,0,1]]})", "triangles[0]: vertex index"},
        {R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [[0,1,2]], "colors": ["#fff"]})",
         "colors[0]"},
        {R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [[0,1,2]], "colors": ["#ffffff"]})",
         "colors: expected one per vertex"},
    };
    for (const auto& [json, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Mesh::FromJson(nlohmann::json::parse(json), error));
        EXPECT_TRUE(error.starts_with(expected)) << error;
    }
}

TEST(Mesh, AppendKeepsColourListsInStep) {
    Mesh ship = Mesh::Box({1, 1, 1}, {1, 0, 0, 1});
    Mesh plain;
    plain.Vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    plain.Triangles = {{0, 1, 2}};
    // The box has 8 vertices, so indices 0, 1, 2 must become 8, 9, 10, and the offset moves
    // (1,0,0) to (1,0,5). The appended mesh has no colours, so white has to be filled in to keep
    // one per vertex.
    ship.Append(plain, {0, 0, 5});
    std::string error;
    EXPECT_TRUE(ship.Validate(error)) << error;
    EXPECT_EQ(ship.VertexColors.back(), glm::vec4(1.0f));
    EXPECT_EQ(ship.Triangles.back(), glm::ivec3(8, 9, 10));
    EXPECT_EQ(ship.Vertices.back(), glm::vec3(1, 0, 5));
}

}  // namespace
