/*
 * Checks the transform hierarchy: rotations, world placement through parents, reparenting, sibling
 * order, path lookup and component search. The tests build small trees of game objects and compare
 * placements with hand-worked vectors. The cache test instead recomputes the world matrix from
 * local values up the parent chain and compares it with the stored one after each change. Vectors
 * are compared within a tolerance, that matrix exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Compares each axis within 1e-4, since rotations leave small rounding errors. The message prints
// both vectors because a failed EXPECT_TRUE would only report false.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, LookRotationIsLeftHanded) {
    // The player's ship: nose toward +y, top toward the camera at -z.
    const glm::quat q = Transform::LookRotation({0, 1, 0}, {0, 0, -1});
    ExpectNear(q * glm::vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 0, -1});
    // This line settles the handedness: right is up cross forward, (0, 0, -1) x (0, 1, 0) = (1, 0,
    // 0). The opposite order would give (-1, 0, 0).
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    // Identity for forward +z, up +y; a forward parallel to up still faces forward.
    ExpectNear(Transform::LookRotation({0, 0, 1}) * glm::vec3(1, 0, 0), {1, 0, 0});
    // With forward parallel to up their cross product is zero and gives no right axis, so only the
    // forward direction is checked and the roll stays open.
    ExpectNear(Transform::LookRotation({0, 1, 0}, {0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject& parent = GameObject::Create("P");
    parent.transform().SetPosition({1, 2, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
    // moved by (1, 2, 0) to (1, 4, 0).
    ExpectNear(child.transform().Position(), {1, 4, 0});
    ExpectNear(child.transform().Right(), {0, 1, 0});

    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().Position(), {0, 0, 0});
    // The same chain undone: the world origin minus (1, 2, 0) is (-1, -2, 0), turned back by 90
    // degrees it is (-2, 1, 0), and halved by the scale (-1, 0.5, 0).
    ExpectNear(child.transform().LocalPosition(), {-1, 0.5f, 0});

    // Reparenting keeps the world placement by default, or the local one when asked.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {0, 0, 0});
    // As a root the child had local position zero. Keeping that local value puts it exactly on the
    // parent, at (1, 2, 0).
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().LocalPosition(), {0, 0, 0});
    ExpectNear(child.transform().Position(), {1, 2, 0});
}

TEST_F(TransformTest, RotateInSelfAndWorldSpaceAndEulerRoundTrip) {
    Transform& t = GameObject::Create().transform();
    t.SetLocalEulerAngles({90, 0, 0});  // forward now points at -y
    ExpectNear(t.Forward(), {0, -1, 0});
    t.Rotate({0, 0, 90}, Space::Self);  // about its own forward
    ExpectNear(t.Forward(), {0, -1, 0});
    // The first turn took up to +z and left right at +x. A quarter turn about the object's own
    // forward moves right to where up was, hence +z.
    ExpectNear(t.Right(), {0, 0, 1});
    t.SetLocalRotation(glm::identity<glm::quat>());
    t.Rotate({0, 0, 1}, -90.0f, Space::World);
    ExpectNear(t.Right(), {0, -1, 0});
    // Angles read back in the positive range here, so the turn by -90 comes out as 270.
    ExpectNear(t.LocalEulerAngles(), {0, 0, 270});

    t.SetLocalEulerAngles({10, 20, 30});
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
}

// The world placement composed afresh from the local ones, as the cache must give it.
glm::mat4 ComposedWorld(const Transform& t) {
    // Read from right to left: a point is scaled, then rotated, then translated. Another order
    // would let the scale or the rotation act on the translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::toMat4(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
    // Recurses up to the root, with each parent's matrix on the left so that it applies after the
    // child's own.
    return t.Parent() ? ComposedWorld(*t.Parent()) * local : local;
}

void ExpectFresh(const Transform& t, const char* after) {
    const glm::mat4 world = ComposedWorld(t);
    // Exact equality, with no tolerance: a cached matrix multiplied together in another order
    // could round differently and fail here.
    EXPECT_EQ(t.LocalToWorldMatrix(), world) << after;
    ExpectNear(t.Position(), glm::vec3(world[3]));
    // Takes (1, 2, 3) to world space by the fresh matrix and back by the transform, so an outdated
    // inverse shows up too.
    ExpectNear(t.InverseTransformPoint(glm::vec3(world * glm::vec4(1, 2, 3, 1))), {1, 2, 3});
    // The third column is the local z axis in world space. It is normalized because scale changes
    // its length.
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(world[2])));
}

// Reads warm the cached world placement of a three-level chain before each change; every change
// of a transform, an ancestor or the chain itself must show in the next read below it.
TEST_F(TransformTest, CachedWorldPlacementFollowsEveryChangeAbove) {
    Transform& top = GameObject::Create("top").transform();
    Transform& middle = GameObject::Create("middle", &top).transform();
    Transform& leaf = GameObject::Create("leaf", &middle).transform();
    Transform& other = GameObject::Create("other").transform();
    other.SetPosition({-4, 1, 2});
    other.SetLocalEulerAngles({0, 30, 0});
    leaf.SetLocalPosition({1, 0, 0});
    struct Change {
        const char* Name;
        std::function<void()> Apply;
    };
    // The order matters, since each change starts from the state the previous one left. The last
    // entry moves top only once middle has become a root, so that move must no longer reach middle
    // or leaf.
    const Change changes[] = {
        {"top moved",
         [&] {
             top.SetPosition({1, 2, 0});
         }},
        {"top turned",
         [&] {
             top.SetLocalEulerAngles({0, 0, 90});
         }},
        {"middle scaled",
         [&] {
             middle.SetLocalScale({2, 3, 1});
         }},
        {"middle turned in world space",
         [&] {
             middle.Rotate({1, 0, 0}, 45.0f, Space::World);
         }},
        {"leaf moved",
         [&] {
             leaf.Translate({0, 1, 0});
         }},
        {"middle reparented, world kept", [&] { middle.SetParent(&other); }},
        {"middle reparented, local kept", [&] { middle.SetParent(&top, false); }},
        {"middle made a root", [&] { middle.SetParent(nullptr); }},
        {"old parent moved after leaving",
         [&] {
             top.SetPosition({9, 9, 9});
         }},
    };
    for (const Change& change : changes) {
        ExpectFresh(leaf, "before");
        change.Apply();
        ExpectFresh(leaf, change.Name);
        ExpectFresh(middle, change.Name);
    }
}

TEST_F(TransformTest, SiblingOrderFindAndCyclesRefused) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject& deep = GameObject::Create("deep", &b.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // Children are appended on creation, giving a, b. Moving b to the front shifts a to index 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // A path names one child per segment, so "b/deep" goes through b. The same name under a finds
    // nothing, as deep is not a child of a.
    EXPECT_EQ(root.transform().Find("b/deep"), &deep.transform());
    EXPECT_EQ(root.transform().Find("a/deep"), nullptr);

    // deep sits below root by way of b. The call is refused and root stays without a parent.
    root.transform().SetParent(&deep.transform());  // would make a cycle
    EXPECT_EQ(root.transform().Parent(), nullptr);
}

TEST_F(TransformTest, ComponentSearchFollowsHierarchyOrder) {
    struct Marker : Component {
        int Value = 0;
    };
    GameObject& root = GameObject::Create("root");
    GameObject& first = GameObject::Create("first", &root.transform());
    GameObject& hidden = GameObject::Create("hidden", &root.transform());
    GameObject& last = GameObject::Create("last", &root.transform());
    first.AddComponent<Marker>().Value = 1;
    hidden.AddComponent<Marker>().Value = 2;
    last.AddComponent<Marker>().Value = 3;
    // An inactive object drops out of the child search unless the caller passes true, which is why
    // value 2 appears only in the second list.
    hidden.SetActive(false);

    auto values = [](const std::vector<Marker*>& found) {
        std::vector<int> v;
        for (Marker* m : found) v.push_back(m->Value);
        return v;
    };
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->Value, 1);
    // The new leaf has no Marker of its own, so the search climbs to last and finds value 3.
    EXPECT_EQ(GameObject::Create("leaf", &last.transform()).GetComponentInParent<Marker>()->Value, 3);
    // The plain lookup does not descend: root's children carry markers, root itself has none.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
}

}  // namespace
