/*
 * Checks templates, which pair authored data with a function that builds game objects from it.
 * Data comes from a file through Read or from code through Add; Instantiate then creates a root
 * object and hands it to the build function together with the data. Turret notes what it sees in
 * Awake, which lets the tests prove that building is finished before a component wakes. The engine
 * fixture supplies the running engine, and each test has its own Resources.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

const char* const ROOT = STARDUEL_TEST_DATA_DIR "/resources";

// Records what it saw when it woke, to show the builder's values were in place by then.
class Turret : public Component {
public:
    float Hp = 0.0f;
    int Price = 0;
    // Transforms of child objects made by the builder; they belong to the scene, not to this
    // component.
    std::vector<Transform*> Barrels;

    int Awakes = 0;
    // Starts at -1 so that "never woke" differs from "woke before Hp was set", which would leave 0
    // here.
    float HpAtAwake = -1.0f;
    size_t BarrelsAtAwake = 0;

protected:
    // Copies the values instead of checking them, so a test can compare them later with what was
    // authored.
    void Awake() override {
        ++Awakes;
        HpAtAwake = Hp;
        BarrelsAtAwake = Barrels.size();
    }
};

// The authored side of Turret: barrels are plain positions here and become child objects in Build.
struct TestTurret {
    static constexpr std::string_view KIND = "TestTurret";
    float Hp = 0.0f;
    int Price = 0;
    std::vector<glm::vec3> Barrels;

    // Reads only the turret's own fields. The name and scale of the root object are kept apart and
    // reached through Template::Root().
    static bool Read(AssetReader& r, TestTurret& out) {
        return r.Required("hp", out.Hp) && r.Required("price", out.Price) &&
               r.Required("barrels", out.Barrels);
    }

    // Everything is created under the given root and wired to it, so each instance refers only to
    // its own children.
    static void Build(const TestTurret& data, GameObject& root) {
        // The component is added before its values are set. Awake therefore has to wait until
        // Build returns, or HpAtAwake would be 0 instead of 50.
        Turret& turret = root.AddComponent<Turret>();
        turret.Hp = data.Hp;
        turret.Price = data.Price;
        for (const glm::vec3& position : data.Barrels) {
            GameObject& barrel = GameObject::Create("Barrel", &root.transform());
            // Local to the root, so the barrels follow its position, rotation and scale.
            barrel.transform().SetLocalPosition(position);
            turret.Barrels.push_back(&barrel.transform());
        }
    }
};

// A template that exists only as code, like a screen assembled by hand.
struct TestScreen {
    static constexpr std::string_view KIND = "TestScreen";
    int Layer = 0;
};

class TemplateTest : public EngineFixture {
protected:
    // A member of the derived fixture, so it is destroyed before the engine in the base class.
    Resources resources{ROOT};

    // The path must name a template that loads. ASSERT_NE can't be used here, because it needs a
    // function that returns void.
    const Template<TestTurret>& Load(std::string_view path) {
        const Template<TestTurret>* found = resources.Load<Template<TestTurret>>(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

// The tolerance is absolute and applies to each component. Angles are compared with a wider one,
// 1e-3, as they are worked out in degrees from a rotation.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TemplateTest, AuthoredValuesReadWithoutCreatingAnything) {
    // Counted before the first load, so objects created by either of the two loads below would
    // show.
    const size_t objects = ObjectRegistry::Get().LiveCount();
    const Template<TestTurret>& turret = Load("templates/Turret");
    // The same file also loads as bare data, without the template around it.
    const TestTurret* bare = resources.Load<TestTurret>("templates/Turret");

    EXPECT_EQ(ObjectRegistry::Get().LiveCount(), objects);
    EXPECT_FLOAT_EQ(turret.Data().Hp, 50.0f);
    EXPECT_EQ(turret.Data().Price, 300);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Price, 300);
    EXPECT_EQ(turret.Root().Name, "Turret");
    EXPECT_EQ(turret.Root().LocalScale, glm::vec3(2.0f));
}

// Two copies from one template: each must point at its own barrels, and changes to one must reach
// neither the other nor the template.
TEST_F(TemplateTest, InstancesAreIndependentCopiesWiredInsideThemselves) {
    const Template<TestTurret>& tpl = Load("templates/Turret");
    GameObject& a = tpl.Instantiate();
    GameObject& b = tpl.Instantiate();
    Turret& turretA = *a.GetComponent<Turret>();
    Turret& turretB = *b.GetComponent<Turret>();

    ASSERT_EQ(turretA.Barrels.size(), 2u);
    ASSERT_EQ(turretB.Barrels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Parent() leads from the barrel back to its root, so a pointer into another copy would be
        // caught.
        EXPECT_EQ(turretA.Barrels[i]->Parent(), &a.transform());
        EXPECT_EQ(turretB.Barrels[i]->Parent(), &b.transform());
    }

    // Changes a component value, a child and the root of the first copy. The checks below then
    // look at the same three places in the second, and at the data in the template.
    turretA.Hp = 1.0f;
    turretA.Barrels[0]->SetLocalPosition({9, 9, 9});
    a.transform().SetLocalScale(glm::vec3(5.0f));
    EXPECT_FLOAT_EQ(turretB.Hp, 50.0f);
    EXPECT_EQ(turretB.Barrels[0]->LocalPosition(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(b.transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FLOAT_EQ(tpl.Data().Hp, 50.0f);
    EXPECT_EQ(tpl.Data().Barrels[0], glm::vec3(-1, 0, 0));
}

// The counter separates waking once from waking again, and the recorded values show that Build had
// finished by then.
TEST_F(TemplateTest, AwakeRunsOnceWithTheAuthoredValuesInPlace) {
    GameObject& active = Load("templates/Turret").Instantiate();
    const Turret& turret = *active.GetComponent<Turret>();
    EXPECT_TRUE(active.ActiveSelf());
    EXPECT_EQ(turret.Awakes, 1);
    EXPECT_FLOAT_EQ(turret.HpAtAwake, 50.0f);
    EXPECT_EQ(turret.BarrelsAtAwake, 2u);

    // An inactive template root stays asleep until someone activates the copy.
    GameObject& dormant = Load("templates/Sleeper").Instantiate();
    const Turret& sleeper = *dormant.GetComponent<Turret>();
    // The path ends in "Sleeper", so the object's name comes from the authored root settings and
    // not from the file name.
    EXPECT_EQ(dormant.Name(), "Dormant");
    EXPECT_FALSE(dormant.ActiveSelf());
    EXPECT_EQ(sleeper.Awakes, 0);
    // Awake runs within this call: the count is checked on the next line with no frame in between.
    dormant.SetActive(true);
    EXPECT_EQ(sleeper.Awakes, 1);
    EXPECT_FLOAT_EQ(sleeper.HpAtAwake, 5.0f);
}

TEST_F(TemplateTest, PlacementKeepsLocalUnderAParentOrTakesTheWorldPose) {
    const Template<TestTurret>& tpl = Load("templates/Turret");
    // The parent is both moved and turned, so local and world poses differ and a mix-up of the two
    // would show.
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});

    // With only a parent given, the authored pose is kept as the local one, so the world position
    // follows from the parent.
    GameObject& child = tpl.Instantiate(parent.transform());
    EXPECT_EQ(child.transform().Parent(), &parent.transform());
    ExpectNear(child.transform().LocalPosition(), {0, 2, 0});
    ExpectNear(child.transform().LocalEulerAngles(), {0, 0, 90}, 1e-3f);
    ExpectNear(child.transform().Position(), parent.transform().TransformPoint({0, 2, 0}));

    const glm::quat facing = Transform::Euler({0, 0, 45});
    // The given position and rotation are in world space and replace the authored ones even under
    // a turned parent: 45 degrees in the world is -45 relative to the parent's 90. The authored
    // scale of 2 stays.
    GameObject& placed = tpl.Instantiate({3, 4, 0}, facing, &parent.transform());
    EXPECT_EQ(placed.transform().Parent(), &parent.transform());
    ExpectNear(placed.transform().Position(), {3, 4, 0});
    ExpectNear(placed.transform().EulerAngles(), {0, 0, 45}, 1e-3f);
    EXPECT_EQ(placed.transform().LocalScale(), glm::vec3(2.0f));

    // Without a parent, the authored local position is also the world position.
    GameObject& loose = tpl.Instantiate();
    EXPECT_EQ(loose.transform().Parent(), nullptr);
    ExpectNear(loose.transform().Position(), {0, 2, 0});
}

TEST_F(TemplateTest, TemplatesDefinedInCodeLoadLikeFiles) {
    // The three arguments are the data, the build function and the root settings. Layer 7 travels
    // from the data through the lambda to the panel, where it is checked below.
    const Template<TestScreen>& screen = resources.Add(
        "Prefabs/TestScreen", Template<TestScreen>({.Layer = 7},
                                                   [](const TestScreen& data, GameObject& root) {
                                                       GameObject& panel =
                                                           GameObject::Create("Panel", &root.transform());
                                                       panel.SetLayer(data.Layer);
                                                   },
                                                   {.Name = "Screen"}));
    const std::vector<const Template<TestScreen>*> screens =
        resources.LoadAll<Template<TestScreen>>("Prefabs");
    ASSERT_EQ(screens.size(), 1u);
    // LoadAll gives the address Add returned; the template is not copied again on loading.
    EXPECT_EQ(screens[0], &screen);

    GameObject& instance = screens[0]->Instantiate();
    EXPECT_EQ(instance.Name(), "Screen");
    ASSERT_EQ(instance.transform().ChildCount(), 1);
    EXPECT_EQ(instance.transform().GetChild(0).gameObject().Layer(), 7);

    // A code-only kind can't come from a file.
    LogCapture log;
    // TestScreen has no Read, so a file that names this kind is reported as a fault of its "type"
    // field.
    EXPECT_EQ(resources.Load<Template<TestScreen>>("templates/Screen"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Message,
              "templates/Screen.json: field \"type\": this kind of template is assembled in code only");
}

TEST_F(TemplateTest, CodeAndFileTemplatesShareAFolderInNameOrder) {
    // Uses the same Build as a plain function pointer, which fits where the screen above passed a
    // lambda.
    resources.Add("templates/Coded", Template<TestTurret>({.Hp = 1, .Price = 10, .Barrels = {}},
                                                          &TestTurret::Build, {.Name = "Coded"}));
    std::vector<int> prices;
    for (const Template<TestTurret>* tpl : resources.LoadAll<Template<TestTurret>>("templates"))
        prices.push_back(tpl->Data().Price);
    // The prices are in neither rising nor falling order, so only sorting by name gives this list.
    // Screen.json in the same folder adds nothing to it.
    EXPECT_EQ(prices, (std::vector<int>{10, 1, 300}));  // Coded, Sleeper, Turret
}

}  // namespace
