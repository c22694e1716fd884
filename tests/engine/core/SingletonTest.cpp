/*
 * Tests how components register as the single instance of their type, and how objects outlive a
 * scene change. Awake registers the component, and a later duplicate is removed at the end of the
 * frame, alone or with its object depending on the policy passed. An instance that was never
 * registered is found by searching the scenes. The scene tests move objects to the persistent
 * scene, both between frames and while a scene is still waking its roots.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Registers with the default policy, under which a duplicate takes its whole object with it.
struct Manager : Component, Singleton<Manager> {
    int Id = 0;
    void Awake() override { RegisterInstance(*this); }
};

struct Window : Component, Singleton<Window> {
    void Awake() override { RegisterInstance(*this, Duplicate::DestroyComponent); }
};

using SingletonTest = EngineFixture;

TEST_F(SingletonTest, DuplicateRemovesItsObjectAndKeepsTheFirst) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Manager>().Id = 1;
    GameObject& b = GameObject::Create("b");
    Handle<GameObject> second(b);
    // The duplicate is detected in Awake, inside AddComponent, but removal waits for the end of
    // the frame, so the returned reference can still be written to here.
    b.AddComponent<Manager>().Id = 2;
    Frames(1);
    EXPECT_FALSE(second);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->Id, 1);
}

TEST_F(SingletonTest, DuplicateComponentOnlyLeavesItsObject) {
    GameObject::Create("a").AddComponent<Window>();
    GameObject& b = GameObject::Create("b");
    Handle<GameObject> object(b);
    b.AddComponent<Window>();
    Frames(1);
    EXPECT_TRUE(object);
    EXPECT_EQ(b.GetComponent<Window>(), nullptr);
}

TEST_F(SingletonTest, EmptyInstanceSearchesTheLoadedScenes) {
    // Has no Awake that registers it, so Instance can find it only by searching, and must return
    // null again once the object is destroyed.
    struct Unregistered : Component, Singleton<Unregistered> {};
    EXPECT_EQ(Unregistered::Instance(), nullptr);
    GameObject& go = GameObject::Create();
    Unregistered& u = go.AddComponent<Unregistered>();
    EXPECT_EQ(Unregistered::Instance(), &u);
    GameObject::Destroy(go);
    Frames(1);
    EXPECT_EQ(Unregistered::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistentObjectSurvivesSceneLoad) {
    int builds = 0;
    const int index = engine.Scenes().AddScene("Level", [&](Scene&) {
        ++builds;
        GameObject::Create("scene object");
    });
    engine.Scenes().LoadSceneNow(index);
    GameObject& keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Handle<GameObject> kept(keeper);
    // The keeper has already left this scene's roots, so the front one is the object the builder
    // made.
    Handle<GameObject> local(engine.Scenes().ActiveScene().RootTransforms().front()->gameObject());
    // Loads the scene that is already active, which runs its builder a second time and replaces
    // its objects, but not the keeper.
    engine.Scenes().LoadScene(index);
    EXPECT_TRUE(local);  // loads wait for the end of the frame
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(local);
}

}  // namespace

namespace {

// Takes its own root out of the scene's list while that list is being woken. A plain walk by index
// would then step over the root that moves into its place.
struct Keeper : Component {
    void Awake() override { GameObject::DontDestroyOnLoad(gameObject()); }
};
struct Woken : Component {
    bool Awoken = false;
    void Awake() override { Awoken = true; }
};

TEST_F(SingletonTest, RootMovedToPersistentSceneDuringAwakeDoesNotSkipTheNextRoot) {
    Woken* next = nullptr;
    const int index = engine.Scenes().AddScene("Level", [&](Scene&) {
        GameObject::Create("keeper").AddComponent<Keeper>();
        next = &GameObject::Create("next").AddComponent<Woken>();
    });
    engine.Scenes().LoadSceneNow(index);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Awoken);
    // The keeper must arrive in the persistent scene exactly once, and the other root must stay
    // behind.
    EXPECT_EQ(engine.Scenes().PersistentScene().RootTransforms().size(), 1u);
}

}  // namespace
