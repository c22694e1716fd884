/*
 * Pins down when the engine calls component hooks and in which order, from waking to quitting.
 * Recorder and Ticker append to one shared log as the engine calls them; a test changes the scene,
 * advances it with Frames and compares what Take returns with an exact list. Because Take also
 * empties the log, each expectation covers only the calls since the previous one. Other tests
 * watch weak handles and counters to see when objects really go away.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Shared by all logging components, so the list shows the order between components and not just
// within one.
std::vector<std::string> g_calls;

// Records every hook it receives as "<label>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label, int order = 0) : _label(std::move(label)), _orderValue(order) {}
    int ExecutionOrder() const override { return _orderValue; }
    // Counted instead of logged, so that running frames adds nothing to the exact call lists.
    int Updates = 0;

protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { ++Updates; }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { g_calls.push_back(_label + "." + hook); }
    std::string _label;
    int _orderValue;
};

class LifecycleTest : public EngineFixture {
protected:
    // Drops whatever was logged after an earlier test last emptied the log.
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToActiveObjectRunsAwakeThenEnablePerComponent) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationInHierarchyOrder) {
    GameObject& parent = GameObject::Create("P");
    // Must come before the components are added, or they would wake at once as in the test above.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.transform());
    child.AddComponent<Recorder>("child");
    parent.AddComponent<Recorder>("parent");
    Recorder& disabled = parent.AddComponent<Recorder>("disabled");
    // Switched off before the first activation, so the later list has its Awake but no OnEnable,
    // and no Start follows.
    disabled.SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    // A disabled component still wakes but is not enabled.
    EXPECT_EQ(Take(),
              (Calls{"parent.Awake", "parent.OnEnable", "disabled.Awake", "child.Awake", "child.OnEnable"}));
    Frames(1);
    // Waking walks the tree with the parent first, but Start follows the frame order, where the
    // child's component leads because it was added first.
    EXPECT_EQ(Take(), (Calls{"child.Start", "parent.Start"}));  // creation order
    EXPECT_EQ(disabled.Updates, 0);
}

TEST_F(LifecycleTest, StartRunsOnceInExecutionOrderThenCreationOrder) {
    GameObject& go = GameObject::Create();
    go.AddComponent<Recorder>("late", 10);
    go.AddComponent<Recorder>("first", -5);
    go.AddComponent<Recorder>("plain1");
    go.AddComponent<Recorder>("plain2");
    Take();
    // Three frames, yet one Start for each component: orders -5, 0, 0 and 10, with the tie settled
    // by creation.
    Frames(3);
    EXPECT_EQ(Take(), (Calls{"first.Start", "plain1.Start", "plain2.Start", "late.Start"}));
}

// Writes its label at every Update.
class Ticker : public Component {
public:
    Ticker(std::string label, int order) : _label(std::move(label)), _orderValue(order) {}
    int ExecutionOrder() const override { return _orderValue; }

protected:
    void Update() override { g_calls.push_back(_label); }

private:
    std::string _label;
    int _orderValue;
};

// Components arriving over several frames, among others without an Update of their own, keep the
// (execution order, creation) order in every pass.
TEST_F(LifecycleTest, FrameHooksKeepExecutionThenCreationOrderAsComponentsArrive) {
    struct Silent : Component {};
    GameObject& go = GameObject::Create();
    go.AddComponent<Ticker>("a0", 0);
    go.AddComponent<Silent>();
    go.AddComponent<Ticker>("b10", 10);
    Frames(1);
    Take();
    // These arrive after a frame has already run with a0 and b10, so each has to find its place
    // among them: c5 between the two, d0 behind the older a0, and e-1 ahead of everything.
    go.AddComponent<Ticker>("c5", 5);
    go.AddComponent<Silent>();
    go.AddComponent<Ticker>("d0", 0);
    go.AddComponent<Ticker>("e-1", -1);
    Frames(2);
    EXPECT_EQ(Take(), (Calls{"e-1", "a0", "d0", "c5", "b10", "e-1", "a0", "d0", "c5", "b10"}));
}

TEST_F(LifecycleTest, DeactivatingAncestorDisablesAndStopsFrameHooks) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.transform());
    Recorder& r = child.AddComponent<Recorder>("c");
    Frames(1);
    // Read after the first frame and compared later, so the test does not depend on how many
    // updates that frame made.
    const int updates = r.Updates;
    Take();
    // Only the parent's own flag changes: the child stays active in itself but not in the
    // hierarchy, and that is enough to disable its component.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frames(3);
    EXPECT_EQ(r.Updates, updates);
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.OnEnable"}));  // no second Awake, no second Start
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(r.Updates, updates + 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
    GameObject& parent = GameObject::Create("P");
    parent.AddComponent<Recorder>("p");
    GameObject& child = GameObject::Create("C", &parent.transform());
    Recorder& c = child.AddComponent<Recorder>("c");
    Handle<GameObject> parentHandle(parent);
    Handle<Recorder> childHandle(c);
    Frames(1);
    Take();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parentHandle);  // still alive until the end of the frame
    EXPECT_TRUE(Take().empty());
    Frames(1);
    // The child is torn down completely before its parent, so a parent's OnDestroy runs when its
    // children's hooks are done.
    EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(engine.Scenes().ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyWithDelayCountsScaledTime) {
    GameObject& go = GameObject::Create();
    Handle<GameObject> handle(go);
    GameObject::Destroy(go, 0.5f);
    // Twenty-nine frames must stay short of the 0.5 s delay and the thirtieth running frame must
    // reach it, as frames of 1/60 s do: 0.483 s, then 0.5 s.
    Frames(29);
    EXPECT_TRUE(handle);
    engine.GetTime().SetTimeScale(0.0f);
    // At time scale zero these hundred frames add nothing to the delay, so one more normal frame
    // is still needed afterwards.
    Frames(100);
    EXPECT_TRUE(handle);
    engine.GetTime().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingComponentLeavesItsObject) {
    GameObject& go = GameObject::Create();
    Recorder& a = go.AddComponent<Recorder>("a");
    go.AddComponent<Recorder>("b");
    Handle<Recorder> ha(a);
    Take();
    // Requested before the first frame, so the component is still alive during it and gets its
    // Start before it is disabled and destroyed.
    GameObject::Destroy(a);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ha);
    ASSERT_NE(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go.Components().size(), 2u);  // transform and b
}

TEST_F(LifecycleTest, StaleHandleNeverResolvesToTheSlotsNextOccupant) {
    GameObject& first = GameObject::Create("first");
    Handle<GameObject> stale(first);
    GameObject::Destroy(first);
    Frames(1);
    GameObject& second = GameObject::Create("second");  // likely reuses the freed slot
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(Handle<GameObject>(second));
}

// A component that destroys another during Update and adds a new one: the pass must stay valid.
class Mutator : public Component {
public:
    // Weak on purpose: once the victim is gone, Get returns null and later updates skip the
    // Destroy call.
    Handle<GameObject> Victim;
    int Spawned = 0;

protected:
    void Update() override {
        if (GameObject* v = Victim.Get()) GameObject::Destroy(*v);
        // Only the first update spawns; without the counter every frame would add another
        // Recorder.
        if (Spawned++ == 0) gameObject().AddComponent<Recorder>("spawned");
    }
};

TEST_F(LifecycleTest, ChangesDuringUpdateAreSafeAndTakeEffectNextPass) {
    GameObject& victim = GameObject::Create("victim");
    victim.AddComponent<Recorder>("v", 5);
    GameObject& go = GameObject::Create("mutator");
    go.AddComponent<Mutator>().Victim = victim;
    Frames(1);
    // The new component wakes inside AddComponent, in the middle of the pass, but its Start waits
    // for the next frame. The victim's teardown comes last, at the end of the frame.
    EXPECT_EQ(Take(), (Calls{"v.Awake", "v.OnEnable", "v.Start", "spawned.Awake", "spawned.OnEnable",
                             "v.OnDisable", "v.OnDestroy"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"spawned.Start"}));
}

TEST_F(LifecycleTest, SceneAssemblyWakesComponentsAfterWiring) {
    struct Wired : Component {
        Handle<GameObject> Target;
        bool SawTargetInAwake = false;
        void Awake() override { SawTargetInAwake = static_cast<bool>(Target); }
    };
    Wired* wired = nullptr;
    const int index = engine.Scenes().AddScene("Game", [&](Scene&) {
        GameObject& a = GameObject::Create("A");
        wired = &a.AddComponent<Wired>();
        // Set after AddComponent has returned. Outside a scene builder Awake would already have
        // run by then and seen an empty handle; here waking waits until the builder is done.
        wired->Target = GameObject::Create("B");
    });
    engine.Scenes().LoadSceneNow(index);
    ASSERT_NE(wired, nullptr);
    EXPECT_TRUE(wired->SawTargetInAwake);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Game");
}

TEST_F(LifecycleTest, QuitTellsActiveComponentsOnceBeforeTheLastSave) {
    struct Quitter : Component {
        int Calls = 0;
        void OnApplicationQuit() override {
            ++Calls;
            Prefs& prefs = Engine::Current().GetPrefs();
            // Adds to the stored value instead of writing a constant, so a hook that ran twice
            // before a save would show as 2 in the file.
            prefs.SetInt("quit", prefs.GetInt("quit") + 1);
        }
    };
    Quitter& active = GameObject::Create("A").AddComponent<Quitter>();
    GameObject& asleep = GameObject::Create("B");
    asleep.SetActive(false);
    // Added to an inactive object, so it never becomes active and must not hear about the quit.
    Quitter& inactive = asleep.AddComponent<Quitter>();
    Frames(1);

    engine.Quit();
    // The repeated call must not run the hook again.
    engine.Quit();
    EXPECT_EQ(active.Calls, 1);
    EXPECT_EQ(inactive.Calls, 0);
    EXPECT_TRUE(engine.QuitRequested());

    // A second Prefs object reads the file itself, so the check sees what was saved and not what
    // the engine holds in memory.
    Prefs reloaded(folder.Path() / "prefs.json");
    EXPECT_EQ(reloaded.GetInt("quit"), 1);  // written by the hook, saved by the same Quit
}

}  // namespace
