#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

using Lines = std::vector<std::string>;

// One log for the scene: it outlives the engine, whose teardown still calls hooks.
Lines g_lines;

// Writes every hook and trigger callback it gets as "<object>.<hook>".
class HookLog : public Component {
public:
protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Write("Enter " + other.gameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Write("Exit " + other.gameObject().Name()); }

private:
    void Write(const std::string& what) { g_lines.push_back(gameObject().Name() + "." + what); }
};

// A shot-like tree (a moving trigger with a spinning child) that lives one scripted life around a
// fixed zone: born inside it, leaves, comes back, turns its child, loses its trigger, is destroyed.
// The first life is a new tree adopted by a pool; the second takes it back.
class ObjectPoolTest : public EngineFixture {
protected:
    ObjectPoolTest() {
        GameObject& zone = GameObject::Create("Zone");
        auto& disc = zone.AddComponent<CircleCollider>();
        disc.SetRadius(1.0f);
        disc.SetIsTrigger(true);
        zone.AddComponent<HookLog>();
        Frames(1);
        g_lines.clear();
    }

    GameObject& Make() {
        GameObject& root = GameObject::Create("Shot");
        root.SetActive(false);
        root.AddComponent<HookLog>();
        root.AddComponent<Rigidbody>();
        root.AddComponent<CircleCollider>().SetIsTrigger(true);
        GameObject& child = GameObject::Create("Spinner", &root.transform());
        child.AddComponent<HookLog>();
        root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        root.SetActive(true);
        return root;
    }

    // Places the tree and wakes it, as a builder's copy is placed and woken.
    GameObject& Spawn() {
        GameObject* root = pool.Take();
        if (!root) {
            GameObject& made = Make();
            pool.Adopt(made);
            root = &made;
        }
        root->transform().SetPosition({0.5f, 0.0f, 0.0f});
        root->SetActive(true);
        return *root;
    }

    // One life; returns the tree's weak handle, which must read empty afterwards.
    Handle<GameObject> Live() {
        GameObject& shot = Spawn();
        const Handle<GameObject> handle(shot);
        Frames(2);
        shot.transform().SetPosition({5.0f, 0.0f, 0.0f});
        Frames(2);
        shot.transform().SetPosition({0.0f, 0.5f, 0.0f});
        shot.transform().GetChild(0).SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        shot.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        Frames(2);
        shot.GetComponent<CircleCollider>()->SetEnabled(false);
        Frames(2);
        shot.GetComponent<CircleCollider>()->SetEnabled(true);
        Frames(2);
        GameObject::Destroy(shot);
        Frames(2);
        return handle;
    }

    Lines& lines = g_lines;
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, ARecycledTreeLivesItsLifeExactlyAsANewOne) {
    const Handle<GameObject> first = Live();
    const Lines newLife = std::exchange(lines, {});
    ASSERT_FALSE(first) << "a destroyed tree reads empty, parked or not";
    EXPECT_EQ(newLife, (Lines{"Shot.Awake",        "Shot.OnEnable",     "Spinner.Awake",   "Spinner.OnEnable",
                              "Shot.Start",        "Spinner.Start",     "Zone.Enter Shot", "Shot.Enter Zone",
                              "Zone.Exit Shot",    "Shot.Exit Zone",    "Zone.Enter Shot", "Shot.Enter Zone",
                              "Zone.Exit Shot",    "Shot.Exit Zone",    "Zone.Enter Shot", "Shot.Enter Zone",
                              "Spinner.OnDisable", "Spinner.OnDestroy", "Shot.OnDisable",  "Shot.OnDestroy",
                              "Zone.Exit Shot"}));

    const Handle<GameObject> second = Live();
    EXPECT_EQ(lines, newLife);
    EXPECT_FALSE(second);
    EXPECT_NE(first.Id(), second.Id());
}

TEST_F(ObjectPoolTest, ATakenTreeIsBackAsAdoptedAtTheEndOfTheRoots) {
    Live();
    lines.clear();
    GameObject* root = pool.Take();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(pool.Take(), nullptr) << "one tree was parked";
    EXPECT_TRUE(lines.empty()) << "nothing wakes before the taker activates it";
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(Engine::Current().Scenes().ActiveScene().RootTransforms().back(), &root->transform());
    EXPECT_EQ(root->transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(root->transform().GetChild(0).LocalRotation(), glm::identity<glm::quat>());
    EXPECT_TRUE(root->GetComponent<CircleCollider>()->Enabled());
    EXPECT_EQ(root->GetComponent<CircleCollider>()->AttachedRigidbody(), nullptr) << "asleep, so no body yet";
}

// A tree parked and never woken (a reserve) wakes like a new one when taken.
TEST_F(ObjectPoolTest, AReservedTreeWakesWhenFirstTaken) {
    Lifecycle& lifecycle = Engine::Current().GetLifecycle();
    lifecycle.HoldActivation(true);
    pool.AdoptParked(Make());
    lifecycle.HoldActivation(false);
    Frames(1);
    EXPECT_TRUE(lines.empty());
    GameObject& shot = Spawn();
    EXPECT_EQ(lines, (Lines{"Shot.Awake", "Shot.OnEnable", "Spinner.Awake", "Spinner.OnEnable"}));
    EXPECT_EQ(&shot, &Engine::Current().Scenes().ActiveScene().RootTransforms().back()->gameObject());
}

// Whatever a life changed of the tree's own state comes back as adopted, and no handle of that life
// reaches the next one, be it to the object, a child or a component.
TEST_F(ObjectPoolTest, WhatALifeChangedComesBackAsAdoptedAndItsHandlesStayEmpty) {
    GameObject& shot = Spawn();
    GameObject& spinner = shot.transform().GetChild(0).gameObject();
    auto& collider = *shot.GetComponent<CircleCollider>();
    const Handle<GameObject> oldSpinner(spinner);
    const Handle<CircleCollider> oldCollider(collider);
    const Handle<Transform> oldTransform(shot.transform());
    GameObject& holder = GameObject::Create("Holder");
    Frames(1);
    shot.SetName("Renamed");
    shot.SetTag("Changed");
    shot.SetLayer(7);
    spinner.SetActive(false);
    collider.SetEnabled(false);
    shot.transform().SetParent(&holder.transform());
    shot.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    GameObject::Destroy(shot);
    Frames(1);
    EXPECT_FALSE(oldSpinner);
    EXPECT_FALSE(oldCollider);
    EXPECT_FALSE(oldTransform);

    GameObject* again = pool.Take();
    ASSERT_EQ(again, &shot);
    EXPECT_EQ(again->Name(), "Shot");
    EXPECT_EQ(again->Tag(), "Untagged");
    EXPECT_EQ(again->Layer(), 0);
    EXPECT_EQ(again->transform().Parent(), nullptr);
    EXPECT_EQ(again->transform().LocalRotation(), glm::identity<glm::quat>());
    EXPECT_TRUE(again->transform().GetChild(0).gameObject().ActiveSelf());
    EXPECT_TRUE(again->GetComponent<CircleCollider>()->Enabled());
    EXPECT_FALSE(oldCollider) << "a taken tree has ids of its own";
}

// What changed shape while in use is freed; so is what is destroyed with its parent.
TEST_F(ObjectPoolTest, TreesThatChangedShapeAreFreedNotParked) {
    GameObject& grown = Spawn();
    GameObject::Create("Extra", &grown.transform());
    GameObject::Destroy(grown);
    GameObject& shrunk = Spawn();
    GameObject::Destroy(shrunk.transform().GetChild(0).gameObject());
    Frames(1);
    GameObject::Destroy(shrunk);
    GameObject& parent = GameObject::Create("Parent");
    Spawn().transform().SetParent(&parent.transform());
    GameObject::Destroy(parent);
    Frames(1);
    EXPECT_EQ(pool.Take(), nullptr);
}

// A claim asks only for the trees that the live claims lack: a user made again after the last one
// gave its claim back finds the trees there, and a tree freed instead of parked is made again.
TEST_F(ObjectPoolTest, ClaimsMakeOnlyTheTreesThatTheLiveClaimsLack) {
    Lifecycle& lifecycle = Engine::Current().GetLifecycle();
    const auto reserve = [&](size_t count) {
        const size_t missing = pool.Claim(count);
        lifecycle.HoldActivation(true);
        for (size_t i = 0; i < missing; ++i) pool.AdoptParked(Make());
        lifecycle.HoldActivation(false);
        return missing;
    };
    EXPECT_EQ(reserve(2), 2u);
    EXPECT_EQ(reserve(1), 1u) << "two users at once hold both claims";
    pool.Unclaim(1);
    EXPECT_EQ(reserve(1), 0u);
    pool.Unclaim(5);  // more than is claimed leaves none
    EXPECT_EQ(reserve(3), 0u);

    GameObject& grown = Spawn();
    GameObject::Create("Extra", &grown.transform());
    GameObject::Destroy(grown);
    Frames(1);
    EXPECT_EQ(reserve(0), 1u) << "the freed tree no longer counts";
}

}  // namespace
