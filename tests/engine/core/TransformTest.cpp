#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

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
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    // Identity for forward +z, up +y; a forward parallel to up still faces forward.
    ExpectNear(Transform::LookRotation({0, 0, 1}) * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(Transform::LookRotation({0, 1, 0}, {0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    GameObject& parent = GameObject::Create("P");
    parent.transform().SetPosition({1, 2, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.transform().Position(), {1, 4, 0});
    ExpectNear(child.transform().Right(), {0, 1, 0});

    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().Position(), {0, 0, 0});
    ExpectNear(child.transform().LocalPosition(), {-1, 0.5f, 0});

    // Reparenting keeps the world placement by default, or the local one when asked.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().Position(), {0, 0, 0});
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
    ExpectNear(t.Right(), {0, 0, 1});
    t.SetLocalRotation(glm::identity<glm::quat>());
    t.Rotate({0, 0, 1}, -90.0f, Space::World);
    ExpectNear(t.Right(), {0, -1, 0});
    ExpectNear(t.LocalEulerAngles(), {0, 0, 270});

    t.SetLocalEulerAngles({10, 20, 30});
    ExpectNear(t.LocalEulerAngles(), {10, 20, 30});
}

TEST_F(TransformTest, SiblingOrderFindAndCyclesRefused) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    GameObject& deep = GameObject::Create("deep", &b.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root.transform().Find("b/deep"), &deep.transform());
    EXPECT_EQ(root.transform().Find("a/deep"), nullptr);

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
    hidden.SetActive(false);

    auto values = [](const std::vector<Marker*>& found) {
        std::vector<int> v;
        for (Marker* m : found) v.push_back(m->Value);
        return v;
    };
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(values(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->Value, 1);
    EXPECT_EQ(GameObject::Create("leaf", &last.transform()).GetComponentInParent<Marker>()->Value, 3);
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
}

}  // namespace
