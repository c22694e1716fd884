/*
 * Runs the engine's own shape world and a Box2D world side by side through the same random scene
 * and demands identical results. Each body and shape is created, changed and destroyed on both
 * sides together, and a common number in the user data lets contacts be matched across them. Each
 * side collects its begin and end events in a list. After each step the events, the contact lists
 * and the body positions are compared, order and float bits included, so a change applied to one
 * side only, or in a different order, makes the test fail.
 */
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/ShapeWorld.h"

using namespace engine;

namespace {

// One begin or end of touching: the two shapes' user data in the order the contact holds them.
using Event = std::tuple<uintptr_t, uintptr_t, bool>;

constexpr float STEP = 0.02f;
constexpr uint16_t SHOTS = 1;  // shots never meet shots
constexpr uint16_t SHIPS = 2;

// Both sides take their filtering from this one rule, so they cannot disagree about which shapes
// may meet. It is symmetric: two shots give false, a shot and a ship give true either way round.
bool Meet(uint16_t a, uint16_t b) {
    return !(a == SHOTS && b == SHOTS);
}

// The same bodies and sensors in a Box2D world, stepped as a world of triggers is.
class Box2DSide final : public b2ContactListener, public b2ContactFilter {
public:
    // The world keeps plain pointers to this object as listener and filter, so the object must
    // stay where it was built.
    Box2DSide() : _world(b2Vec2(0.0f, 0.0f)) {
        _world.SetContactListener(this);
        _world.SetContactFilter(this);
    }

    // Rotation, sleep and gravity are switched off so that a moving body does nothing but follow
    // its velocity. A sleeping body would also stop having its contacts updated.
    b2Body* Body(bool moving, b2Vec2 position, b2Vec2 velocity) {
        b2BodyDef def;
        def.type = moving ? b2_dynamicBody : b2_staticBody;
        def.position = position;
        def.linearVelocity = velocity;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0.0f;
        return _world.CreateBody(&def);
    }
    // Box2D copies the outline, so a temporary may be passed. Zero density adds no mass, which
    // keeps an off-centre disc from shifting the body's centre of mass. The user data carries a
    // plain number, not an address.
    b2Fixture* Shape(b2Body& body, const b2Shape& outline, bool sensor, uint16_t category, uintptr_t data) {
        b2FixtureDef def;
        def.shape = &outline;
        def.isSensor = sensor;
        def.density = 0.0f;
        def.filter.categoryBits = category;
        def.userData.pointer = data;
        return body.CreateFixture(&def);
    }
    // One iteration of each solver is enough: every contact here involves a sensor, so there is
    // nothing to push apart.
    void Step() { _world.Step(STEP, 1, 1); }
    b2World& World() { return _world; }

    std::vector<Event> Events;

private:
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    // Box2D also calls this when a touching fixture or its body is destroyed, so events can arrive
    // between steps as well as during one.
    void EndContact(b2Contact* contact) override { Record(*contact, false); }
    // Replaces Box2D's default rule, so the category is compared as a plain number and the mask
    // bits play no part.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return Meet(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
    }
    void Record(b2Contact& contact, bool begin) {
        Events.emplace_back(contact.GetFixtureA()->GetUserData().pointer,
                            contact.GetFixtureB()->GetUserData().pointer, begin);
    }

    b2World _world;
};

class EngineSide final : public ShapeWorld::Listener {
public:
    EngineSide() : World(*this) {}

    // Turns the pair rule into a mask in which bit n stands for category n. For shots every
    // category's bit is set except bit 1, their own; for ships all of them are set.
    uint32_t Meets(uint16_t category) const override {
        uint32_t mask = 0;
        for (uint16_t other = 0; other < ShapeWorld::CATEGORIES; ++other)
            if (Meet(category, other)) mask |= 1u << other;
        return mask;
    }
    void TouchChanged(const WorldContact& contact, bool touching) override {
        Events.emplace_back(contact.A->UserData, contact.B->UserData, touching);
    }

    ShapeWorld World;
    std::vector<Event> Events;
};

// A body present on both sides, with its shots' shapes.
struct Twin {
    // Neither pointer owns anything: the two worlds do, and an entry has to go when its body is
    // destroyed.
    b2Body* Theirs;
    WorldBody* Ours;
    std::vector<std::pair<b2Fixture*, WorldShape*>> Shapes;
};

// Two ships with a wide zone and a hit disc each, a fixed pad, and shots that come and go, turn,
// are placed by hand, change layer and lose their shapes, all seeded. Every step both sides must
// report the same events in the same order, hold the same contacts in the same order, and every
// body must stand at the same float.
class ShapeWorldTest : public ::testing::Test {
protected:
    void AddShape(Twin& twin, const b2Shape& outline, bool sensor, uint16_t category) {
        // Numbers start at 1 and are never reused, so a shape made after another was destroyed
        // cannot be mistaken for it in the events.
        const uintptr_t data = ++_nextData;
        b2Fixture* theirs = box2d.Shape(*twin.Theirs, outline, sensor, category, data);
        WorldShape& ours = engine.World.NewShape(sensor, category, data);
        // The outline is filled in before the shape is attached to its body below. Only circles
        // and polygons are handled; anything that is not a circle is cast to a polygon.
        if (outline.GetType() == b2Shape::e_circle)
            ours.Outline = static_cast<const b2CircleShape&>(outline);
        else
            ours.Outline = static_cast<const b2PolygonShape&>(outline);
        engine.World.AddShape(*twin.Ours, ours);
        twin.Shapes.emplace_back(theirs, &ours);
    }
    // The returned reference points into the vector, so it is valid only until the next body is
    // added or dropped.
    Twin& AddBody(bool moving, b2Vec2 position, b2Vec2 velocity) {
        _twins.push_back({box2d.Body(moving, position, velocity),
                          &engine.World.CreateBody(moving, position, velocity, 0),
                          {}});
        return _twins.back();
    }
    static b2CircleShape Circle(float radius, b2Vec2 centre = {0.0f, 0.0f}) {
        b2CircleShape circle;
        circle.m_radius = radius;
        circle.m_p = centre;
        return circle;
    }
    // The random values are drawn once and handed to both sides. At up to 40 units per second a
    // shot covers up to 0.8 per step, several times its own size.
    void AddShot() {
        const b2Vec2 position(_unit(_random) * 3.0f, _unit(_random) * 6.0f);
        const b2Vec2 velocity(_unit(_random) * 20.0f, _unit(_random) * 40.0f);
        AddShape(AddBody(true, position, velocity), Circle(0.1f), true, SHOTS);
    }
    void DropBody(size_t index) {
        box2d.World().DestroyBody(_twins[index].Theirs);
        engine.World.DestroyBody(*_twins[index].Ours);
        // Erasing keeps the order of the rest, so the ships and the pad stay at the front as long
        // as only later indices are dropped.
        _twins.erase(_twins.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // One random change of the scene.
    void Disturb() {
        const size_t count = _twins.size();
        // Picks one of the bodies after the fixed ones: with 123 bodies the draw is 0 to 119 and
        // the index 3 to 122. There must be at least one such body, or the upper bound would wrap
        // around.
        const size_t pick = FIXED + std::uniform_int_distribution<size_t>(0, count - FIXED - 1)(_random);
        Twin& twin = _twins[pick];
        switch (std::uniform_int_distribution<int>(0, 6)(_random)) {
            case 0:
                // Adding may move the vector's storage, so the twin picked above must not be used
                // after this.
                AddShot();
                break;
            case 1:
                // Keeps the last shot, so that the next pick still has something to choose from.
                if (count > FIXED + 1) DropBody(pick);
                break;
            case 2: {
                const b2Vec2 position(_unit(_random) * 3.0f, _unit(_random) * 6.0f);
                twin.Theirs->SetTransform(position, 0.0f);
                engine.World.SetPosition(*twin.Ours, position);
                break;
            }
            case 3: {
                const b2Vec2 velocity(_unit(_random) * 30.0f, _unit(_random) * 30.0f);
                twin.Theirs->SetLinearVelocity(velocity);
                ShapeWorld::SetVelocity(*twin.Ours, velocity);
                break;
            }
            case 4:
                // A body may already have lost its shape here; it stays in the scene without one
                // and keeps moving.
                if (!twin.Shapes.empty()) {
                    // Copied, not referenced, because the entry is removed before the two shapes
                    // are destroyed.
                    const auto [theirs, ours] = twin.Shapes.back();
                    twin.Shapes.pop_back();
                    twin.Theirs->DestroyFixture(theirs);
                    engine.World.DestroyShape(*ours);
                }
                break;
            case 5: {
                // A ship's zone made again takes a freed id, higher or lower than the shots'.
                Twin& ship = _twins[std::uniform_int_distribution<size_t>(0, 1)(_random)];
                const auto [theirs, ours] = ship.Shapes.front();
                ship.Shapes.erase(ship.Shapes.begin());
                ship.Theirs->DestroyFixture(theirs);
                engine.World.DestroyShape(*ours);
                AddShape(ship, Circle(1.6f), true, SHIPS);
                break;
            }
            default:
                for (auto& [theirs, ours] : twin.Shapes) {
                    b2Filter filter = theirs->GetFilterData();
                    // Swaps the two categories, so overlapping shapes can start or stop being
                    // allowed to meet without moving.
                    filter.categoryBits = filter.categoryBits == SHOTS ? SHIPS : SHOTS;
                    theirs->SetFilterData(filter);
                    engine.World.SetCategory(*ours, filter.categoryBits);
                }
                break;
        }
    }

    // Bodies that left the field come back at a random point, so shapes keep meeting.
    void Recall() {
        for (Twin& twin : _twins) {
            // Reading one side is enough, since the previous step has shown both positions to be
            // equal.
            const b2Vec2 p = twin.Theirs->GetPosition();
            if (std::abs(p.x) < 4.0f && std::abs(p.y) < 8.0f) continue;
            const b2Vec2 position(_unit(_random) * 3.0f, _unit(_random) * 6.0f);
            twin.Theirs->SetTransform(position, 0.0f);
            engine.World.SetPosition(*twin.Ours, position);
        }
    }

    // Every contact's two shapes, in the world's order.
    std::vector<std::pair<uintptr_t, uintptr_t>> Contacts() const {
        std::vector<std::pair<uintptr_t, uintptr_t>> pairs;
        for (const WorldContact* c = engine.World.Contacts(); c; c = c->Next)
            pairs.emplace_back(c->A->UserData, c->B->UserData);
        return pairs;
    }
    std::vector<std::pair<uintptr_t, uintptr_t>> TheirContacts() {
        std::vector<std::pair<uintptr_t, uintptr_t>> pairs;
        for (b2Contact* c = box2d.World().GetContactList(); c; c = c->GetNext())
            pairs.emplace_back(c->GetFixtureA()->GetUserData().pointer,
                               c->GetFixtureB()->GetUserData().pointer);
        return pairs;
    }

    // Bit for bit: the same float, whatever its sign of zero.
    static bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    static constexpr size_t FIXED = 3;  // two ships and the pad stay
    Box2DSide box2d;
    EngineSide engine;
    std::vector<Twin> _twins;
    uintptr_t _nextData = 0;
    // A fixed seed repeats the same scene on each run, so a failing step can be reproduced.
    std::mt19937 _random{20240611};
    std::uniform_real_distribution<float> _unit{-1.0f, 1.0f};
};

TEST_F(ShapeWorldTest, ReportsLikeABox2DWorldOfSensorsStepForStep) {
    for (const float y : {-3.0f, 3.0f}) {
        // The vertical speed points to the middle: the ship at -3 moves up at 4.5 and the one at 3
        // down at 4.5, so their zones meet.
        Twin& ship = AddBody(true, {0.0f, y}, {6.0f, -1.5f * y});
        AddShape(ship, Circle(1.6f), true, SHIPS);
        AddShape(ship, Circle(0.4f, {0.0f, 0.1f}), true, SHIPS);
    }
    b2PolygonShape pad;
    // The pad is 8 by 2 units, given as half sizes, and turned by 0.3 radians so that polygon
    // contacts are not merely axis-aligned.
    pad.SetAsBox(4.0f, 1.0f, {0.0f, 0.0f}, 0.3f);
    AddShape(AddBody(false, {0.5f, 0.0f}, {0.0f, 0.0f}), pad, false, SHIPS);
    for (int i = 0; i < 120; ++i) AddShot();

    size_t events = 0;
    for (int step = 0; step < 1000; ++step) {
        for (int i = 0; i < 4; ++i) Disturb();
        Recall();
        box2d.Step();
        engine.World.Step(STEP);
        // Covers the step and the changes made before it, as the lists were last cleared at the
        // end of the previous round.
        ASSERT_EQ(engine.Events, box2d.Events) << "step " << step;
        ASSERT_EQ(Contacts(), TheirContacts()) << "step " << step;
        events += engine.Events.size();
        engine.Events.clear();
        box2d.Events.clear();
        for (const Twin& twin : _twins) {
            const b2Vec2& theirs = twin.Theirs->GetPosition();
            const b2Vec2& ours = twin.Ours->Transform.p;
            ASSERT_TRUE(Same(theirs.x, ours.x) && Same(theirs.y, ours.y)) << "step " << step;
        }
    }
    // Two empty event lists would compare equal too, so this makes sure that the comparison had
    // something to compare.
    EXPECT_GT(events, 1000u) << "the scene must keep shapes meeting";
}

}  // namespace
