/*
 * Checks trigger callbacks, body movement, ray casts and layer rules in small scenes. Tests change
 * transforms, colliders or bodies, then call Steps, which simulates steps of 0.02 s and delivers
 * the events of each, and read logs or positions afterwards. Frame advances no time and is called
 * where a destruction has to take effect. Ray casts answer without a step. Layer names are shared
 * by all worlds, while each Physics has its own collision matrix.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::TestLayers;
using physics_test::TriggerLog;
using Lines = std::vector<std::string>;

namespace {

// A ship-like body with a trigger zone on a child object, and a small shot far away.
class TriggerTest : public PhysicsFixture {
protected:
    // Contact begins at a centre distance of 1.1, the sum of the radii 1 and 0.1, so the shot
    // starts clear at x = 5. The body is on the ship but the collider is on its child, so the two
    // logs tell the collider's object from the body's. Members are initialised in the order they
    // are declared: ship must stay before zone, which takes its transform as parent.
    TriggerTest()
        : ship(GameObject::Create("Ship")),
          zone(GameObject::Create("Zone", &ship.transform())),
          shot(GameObject::Create("Shot")) {
        ship.AddComponent<Rigidbody>();
        shipLog = &ship.AddComponent<TriggerLog>();
        zoneCollider = &zone.AddComponent<CircleCollider>();
        zoneCollider->SetRadius(1.0f);
        zoneCollider->SetIsTrigger(true);
        zoneLog = &zone.AddComponent<TriggerLog>();

        shot.transform().SetPosition({5.0f, 0.0f, 0.0f});
        shotBody = &shot.AddComponent<Rigidbody>();
        shotCollider = &shot.AddComponent<CircleCollider>();
        shotCollider->SetRadius(0.1f);
        shotCollider->SetIsTrigger(true);
        shotLog = &shot.AddComponent<TriggerLog>();
    }

    // Puts the shot 0.5 from the zone's centre, inside the contact distance of 1.1. Take empties
    // the logs, so what a test reads afterwards comes from its own steps. A failed ASSERT returns
    // from this helper only, and the calling test runs on.
    void Enter() {
        shot.transform().SetPosition({0.5f, 0.0f, 0.0f});
        Steps(1);
        ASSERT_EQ(zoneLog->Take(), Lines{"enter Shot"});
        ASSERT_EQ(shipLog->Take(), Lines{"enter Shot"});
        ASSERT_EQ(shotLog->Take(), Lines{"enter Zone"});
    }

    GameObject& ship;
    GameObject& zone;
    GameObject& shot;
    CircleCollider* zoneCollider;
    CircleCollider* shotCollider;
    Rigidbody* shotBody;
    TriggerLog* shipLog;
    TriggerLog* zoneLog;
    TriggerLog* shotLog;
};

TEST_F(TriggerTest, ChildZoneTellsZoneAndBodyOnceWhenOverlapStartsAndStops) {
    Steps(1);
    EXPECT_TRUE(zoneLog->Lines.empty());
    Enter();
    // Only a change is reported: three more steps inside the zone add no line.
    Steps(3);
    EXPECT_TRUE(zoneLog->Lines.empty());
    EXPECT_TRUE(shipLog->Lines.empty());

    shot.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shipLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shotLog->Take(), Lines{"exit Zone"});
    EXPECT_EQ(zoneCollider->AttachedRigidbody(), ship.GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, OverlapReachedByVelocityIsReportedOneStepLater) {
    // 0.5 units per step from x = 2: x = 1 after step 2, where the shapes (radii 1 and 0.1) meet.
    shot.transform().SetPosition({2.0f, 0.0f, 0.0f});
    // At 0.02 s a step, x goes 2, 1.5, 1.0, so the shot comes within 1.1 only as step 2 ends. A
    // step finds overlaps from where the shapes stand when it begins, so the enter comes with step
    // 3.
    shotBody->SetVelocity({-25.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(zoneLog->Lines.empty());
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Shot"});
}

TEST_F(TriggerTest, DisablingTheColliderExitsAtTheNextStepAndEnablingEntersAgain) {
    Enter();
    shotCollider->SetEnabled(false);
    EXPECT_TRUE(zoneLog->Lines.empty()) << "exits wait for the step";
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shipLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shotLog->Take(), Lines{"exit Zone"});
    // The shot still lies inside the zone, so a disabled collider must not be found again.
    // Enabling it then gives a new enter without any move.
    Steps(2);
    EXPECT_TRUE(zoneLog->Lines.empty());

    shotCollider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Shot"});
}

TEST_F(TriggerTest, DeactivatingTheObjectExitsOnlyTheActiveSide) {
    Enter();
    // The shot's own log is on the object that is now inactive, so it misses the exit that zone
    // and ship receive.
    shot.SetActive(false);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shipLog->Take(), Lines{"exit Shot"});
    EXPECT_TRUE(shotLog->Lines.empty());
}

TEST_F(TriggerTest, DestroyedObjectExitsTheOtherSideAtOnceAndHearsNothing) {
    Enter();
    // The object goes at the end of Frame, which runs no fixed step, so the exit comes from the
    // removal itself. The two steps after it must not report the pair a second time.
    GameObject::Destroy(shot);
    Frame();
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
    EXPECT_EQ(shipLog->Take(), Lines{"exit Shot"});
    Steps(2);
    EXPECT_TRUE(zoneLog->Lines.empty());
    EXPECT_TRUE(shipLog->Lines.empty());
}

// A hit that destroys the shot from inside the enter callback, as projectiles do.
class DestroyOnEnter : public Component {
protected:
    void OnTriggerEnter(Collider& other) override { GameObject::Destroy(other.gameObject()); }
};

TEST_F(TriggerTest, ShotDestroyedByItsHitGetsNoFurtherCallbacks) {
    // The ship hears its child's triggers through its body, so a component here can react to a hit
    // on the zone.
    ship.AddComponent<DestroyOnEnter>();
    shot.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(shotLog->Take(), Lines{"enter Zone"});
    Frame();
    // The log was not emptied after the step, so it holds the enter from Steps and the exit from
    // the removal in Frame. The outer parentheses keep the comma between the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(zoneLog->Take(), (Lines{"enter Shot", "exit Shot"}));
    Steps(2);
    EXPECT_TRUE(zoneLog->Lines.empty());
}

TEST_F(TriggerTest, ExitQueuedForAnObjectDestroyedBeforeDeliveryGoesOnlyToTheSurvivor) {
    Enter();
    shotCollider->SetEnabled(false);  // queues the exit
    // The child zone goes with the ship. The pair now has two reasons to end, the disabled
    // collider and the removal, yet the shot must hear a single exit.
    GameObject::Destroy(ship);
    Frame();
    EXPECT_EQ(shotLog->Take(), Lines{"exit Zone"});
    Steps(2);  // the freed ship and zone are never reached
    EXPECT_TRUE(shotLog->Lines.empty());
}

TEST_F(TriggerTest, IgnoredLayerPairsNeitherEnterNorStay) {
    ship.SetLayer(TestLayers::ZONE);
    zone.SetLayer(TestLayers::ZONE);
    shot.SetLayer(TestLayers::SHOT);
    physics.IgnoreLayerCollision(TestLayers::ZONE, TestLayers::SHOT);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(TestLayers::SHOT, TestLayers::ZONE));
    shot.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(zoneLog->Lines.empty());

    // The shot has been inside all along, so lifting the rule is enough for the next step to
    // report an enter.
    physics.IgnoreLayerCollision(TestLayers::ZONE, TestLayers::SHOT, false);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Shot"});

    // Moving the shot to an ignored layer while inside ends the overlap.
    shot.SetLayer(Layers::DEFAULT);
    physics.IgnoreLayerCollision(TestLayers::ZONE, Layers::DEFAULT);
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
}

TEST_F(TriggerTest, ChildZoneTurnsAndMovesWithItsBody) {
    zoneCollider->SetOffset({1.0f, 0.0f, 0.0f});
    // The turn takes the offset (1, 0) to (0, 1), 0.5 from the shot. Unturned, the distance would
    // be about 1.8, beyond 1.1, so the enter shows that the offset rotates with the ship.
    ship.transform().SetRotation(Transform::Euler({0.0f, 0.0f, 90.0f}));  // the offset now points up
    shot.transform().SetPosition({0.0f, 1.5f, 0.0f});
    Steps(1);
    EXPECT_EQ(zoneLog->Take(), Lines{"enter Shot"});

    // After one step the zone's centre is at (1, 1), about 1.12 from the shot and just past
    // contact, so three steps are enough to report the exit.
    ship.GetComponent<Rigidbody>()->SetVelocity({50.0f, 0.0f, 0.0f});  // 1 unit per step
    Steps(3);
    EXPECT_EQ(zoneLog->Take(), Lines{"exit Shot"});
    EXPECT_NEAR(ship.transform().Position().x, 3.0f, 1e-5f);
}

// --- Bodies ---

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, VelocityMovesTheBodyByVelocityTimesStep) {
    GameObject& object = GameObject::Create("Body");
    object.transform().SetPosition({1.0f, 2.0f, 0.0f});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({3.0f, -2.0f, 7.0f});
    // Bodies move in the plane: the z part, 7, is dropped when the velocity is set.
    EXPECT_EQ(body.Velocity(), glm::vec3(3.0f, -2.0f, 0.0f));
    Steps(10);
    const glm::vec3 p = object.transform().Position();
    EXPECT_NEAR(p.x, 1.0f + 3.0f * 0.2f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f - 2.0f * 0.2f, 1e-5f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(body.Velocity(), glm::vec3(3.0f, -2.0f, 0.0f)) << "no drag";
}

TEST_F(BodyTest, SettingThePositionPlacesTheBodyExactlyThere) {
    // Ships are children of the match object, like this.
    GameObject& manager = GameObject::Create("Manager");
    GameObject& object = GameObject::Create("Ship", &manager.transform());
    object.transform().SetPosition({0.0f, -3.0f, 0.0f});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({2.0f, 1.5f, 0.0f});
    Steps(5);

    const glm::vec3 goal(0.37f, -2.91f, 0.0f);
    object.transform().SetPosition(goal);
    body.SetVelocity(glm::vec3(0.0f));
    Steps(3);
    // The comparison is exact, so even a rounding error brought in by the body or the parent would
    // fail it.
    EXPECT_EQ(object.transform().Position(), goal);

    // It moves on from the placed point, not from where the body was.
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(object.transform().Position().x, goal.x + 0.1f, 1e-5f);
}

TEST_F(BodyTest, VelocitySetBeforeTheBodyExistsAndKeptWhileDisabled) {
    GameObject& object = GameObject::Create("Body");
    object.SetActive(false);
    // The object is inactive, so the velocity has to be kept until activation. The first step then
    // moves the body by 5 * 0.02 = 0.1.
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    object.SetActive(true);
    Steps(1);
    EXPECT_NEAR(object.transform().Position().x, 0.1f, 1e-6f);

    body.SetEnabled(false);
    Steps(1);
    EXPECT_NEAR(object.transform().Position().x, 0.1f, 1e-6f) << "a disabled body stays put";
    body.SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(object.transform().Position().x, 0.2f, 1e-6f);
}

TEST_F(BodyTest, CollidersFollowTheNearestRigidbodyAsBodiesComeAndGo) {
    GameObject& object = GameObject::Create("Ship");
    GameObject& child = GameObject::Create("Hitbox", &object.transform());
    auto& collider = child.AddComponent<CircleCollider>();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);

    auto& body = object.AddComponent<Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &body);

    // Only the component is destroyed, so the object and its child live on without a body above
    // the collider.
    GameObject::Destroy(body);
    Frame();
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    // Still a shape of the world, on a fixed body of its own.
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.HitCollider, &collider);
}

// A shape follows its object to the body of its new parents, and only then: moving on its own
// body, or other objects changing parents, leave it where it is.
TEST_F(BodyTest, ACollidersShapeMovesToTheBodyOfItsNewParents) {
    GameObject& a = GameObject::Create("A");
    auto& bodyA = a.AddComponent<Rigidbody>();
    GameObject& b = GameObject::Create("B");
    auto& bodyB = b.AddComponent<Rigidbody>();
    GameObject& hitbox = GameObject::Create("Hitbox", &a.transform());
    auto& collider = hitbox.AddComponent<CircleCollider>();
    GameObject& other = GameObject::Create("Other");
    struct Case {
        Transform* Parent;  // where the hitbox goes; null: it stays
        Transform* Moved;   // an unrelated object put under A
        Rigidbody* Expected;
    };
    // Rows build on each other, so their order matters: the hitbox is under A for two rows, under
    // B for three, then under Other, which has no body, and finally back under A.
    const Case cases[] = {
        {nullptr, nullptr, &bodyA},        {nullptr, &a.transform(), &bodyA},
        {&b.transform(), nullptr, &bodyB}, {nullptr, nullptr, &bodyB},
        {nullptr, &b.transform(), &bodyB}, {&other.transform(), nullptr, nullptr},
        {&a.transform(), nullptr, &bodyA},
    };
    int step = 0;
    for (const Case& c : cases) {
        if (c.Parent) hitbox.transform().SetParent(c.Parent, false);
        // Moved is the new parent of the fresh object: A in the second row, B in the fifth. The
        // hitbox's own parents stay the same, so its body must too.
        if (c.Moved) GameObject::Create("Passer-by").transform().SetParent(c.Moved);
        hitbox.transform().SetLocalPosition({0.1f * static_cast<float>(++step), 0.0f, 0.0f});
        Steps(1);
        EXPECT_EQ(collider.AttachedRigidbody(), c.Expected) << "step " << step;
    }
}

// --- Ray casts ---

class RaycastTest : public PhysicsFixture {
protected:
    // The plane spans x from -5 to 5 and y from -2 to 2. The ship at (1, 1) lies within that area,
    // so a ray there crosses both shapes and the layer mask decides which one is hit.
    RaycastTest() : plane(GameObject::Create("Plane")), ship(GameObject::Create("Ship")) {
        plane.SetLayer(TestLayers::PAD);
        planeCollider = &plane.AddComponent<BoxCollider>();
        planeCollider->SetSize({10.0f, 4.0f});
        ship.SetLayer(TestLayers::ZONE);
        ship.transform().SetPosition({1.0f, 1.0f, 0.0f});
        ship.AddComponent<Rigidbody>();
        shipCollider = &ship.AddComponent<CircleCollider>();
    }

    GameObject& plane;
    GameObject& ship;
    BoxCollider* planeCollider;
    CircleCollider* shipCollider;
};

TEST_F(RaycastTest, HitsOnlyCollidersOnTheMaskedLayers) {
    struct Case {
        glm::vec3 Origin;
        int Mask;
        Collider* Expected;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, -10.0f}, Layers::GetMask("TestPad"), planeCollider},
        {{1.0f, 1.0f, -10.0f}, Layers::GetMask("TestZone"), shipCollider},
        {{1.0f, 1.0f, -10.0f}, Layers::GetMask("Default", "TestShot"), nullptr},
        {{4.9f, -1.9f, -10.0f}, Layers::GetMask("TestZone", "TestPad"), planeCollider},
        {{5.1f, 0.0f, -10.0f}, Layers::GetMask("TestPad"), nullptr},  // past the plane's edge
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast(Ray(c.Origin, {0, 0, 1}), hit, 100.0f, c.Mask);
        EXPECT_EQ(found, c.Expected != nullptr) << c.Origin.x;
        if (!found) continue;
        EXPECT_EQ(hit.HitCollider, c.Expected);
        EXPECT_EQ(hit.Point, glm::vec3(c.Origin.x, c.Origin.y, 0.0f));
        // Both shapes lie at z = 0, so a ray from z = -10 meets either after 10 units.
        EXPECT_FLOAT_EQ(hit.Distance, 10.0f);
    }
}

TEST_F(RaycastTest, MissesDisabledCollidersAndWhatLiesBeyondReach) {
    RaycastHit hit;
    const int mask = Layers::MaskOf(TestLayers::PAD);
    // The plane is 10 units away, so a reach of 9 falls short. The ray along x stays at z = -10
    // and never crosses it.
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit, 9.0f, mask));
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, -10}, {0, 0, -1}), hit, 100.0f, mask)) << "pointing away";
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, -10}, {1, 0, 0}), hit, 100.0f, mask)) << "parallel";
    planeCollider->SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit, 100.0f, mask));
    planeCollider->SetEnabled(true);
    EXPECT_TRUE(physics.Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit, 100.0f, mask));
}

TEST_F(RaycastTest, SeesShapesWhereGameCodeJustMovedAndResizedThem) {
    // No step runs before the rays, so the query itself must take up the changes. With the centre
    // at x = -3 and a radius of 0.25, a ray at -3.2 is 0.2 away and hits, while one at -3.3 is 0.3
    // away and misses. The last ray finds nothing left at the old place.
    ship.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    shipCollider->SetRadius(0.25f);
    const int mask = Layers::MaskOf(TestLayers::ZONE);
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(Ray({-3.2f, 0.0f, -1.0f}, {0, 0, 1}), hit, 100.0f, mask));
    EXPECT_FALSE(physics.Raycast(Ray({-3.3f, 0.0f, -1.0f}, {0, 0, 1}), hit, 100.0f, mask));
    EXPECT_FALSE(physics.Raycast(Ray({1.0f, 1.0f, -1.0f}, {0, 0, 1}), hit, 100.0f, mask));
}

class LayersTest : public PhysicsFixture {};

TEST_F(LayersTest, AreNamedOnceAndMasksCombine) {
    EXPECT_EQ(Layers::NameToLayer("Default"), Layers::DEFAULT);
    EXPECT_EQ(Layers::LayerToName(TestLayers::PAD), "TestPad");
    // Each fixture defines the same layers again, so repeating an unchanged pair of number and
    // name has to succeed.
    EXPECT_TRUE(Layers::Define(TestLayers::PAD, "TestPad")) << "the same name again";
    EXPECT_FALSE(Layers::Define(TestLayers::PAD, "Other")) << "a named layer keeps its name";
    EXPECT_FALSE(Layers::Define(TestLayers::PAD + 5, "TestPad")) << "a name belongs to one layer";
    EXPECT_FALSE(Layers::Define(Layers::COUNT, "Beyond"));
    EXPECT_FALSE(Layers::Define(TestLayers::PAD + 5, ""));
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    // An unknown name adds no bit to the mask; its layer number, -1, could not be used as a shift.
    EXPECT_EQ(Layers::GetMask("TestZone", "Nope", "TestShot"),
              Layers::MaskOf(TestLayers::ZONE) | Layers::MaskOf(TestLayers::SHOT));
}

// A world made after the default matrix changed starts with it; worlds made before keep theirs.
TEST_F(LayersTest, NewWorldsStartFromTheDefaultCollisionMatrix) {
    // This flag says whether the layers collide, the reverse of the ignore flag read below. The
    // default applies to every world made later, so it is put back as soon as one has been made
    // from it.
    Layers::SetDefaultCollision(TestLayers::SHOT, TestLayers::SHOT, false);
    const Physics later;
    Layers::SetDefaultCollision(TestLayers::SHOT, TestLayers::SHOT, true);
    EXPECT_TRUE(later.GetIgnoreLayerCollision(TestLayers::SHOT, TestLayers::SHOT));
    EXPECT_FALSE(later.GetIgnoreLayerCollision(TestLayers::SHOT, TestLayers::ZONE));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(TestLayers::SHOT, TestLayers::SHOT));
}

}  // namespace
