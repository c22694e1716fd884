#pragma once
#include <cstdint>

#include <box2d/b2_broad_phase.h>

#include "engine/physics/RecordPool.h"
#include "engine/physics/WorldBody.h"
#include "engine/physics/WorldContact.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// The bodies, shapes and trigger contacts behind Physics: bodies move by their velocity, shapes
// are found by Box2D's broad phase and tested with its overlap test, and pairs of which one shape
// is a sensor report when they start and stop touching. Nothing pushes: there is no solver, no
// island, no continuous collision, so a step costs the broad phase and the touching tests only.
//
// Each operation keeps Box2D's own bookkeeping: bodies, shapes and contacts in lists newest first,
// broad-phase boxes moved with the same swept bounds, pairs looked for at the same moments, the
// same integration. Contacts therefore come and go in the same order as in a Box2D world of
// sensors, and so do the enter and exit events.
class ShapeWorld {
public:
    // Decides which pairs meet and hears when a contact starts or stops touching. Called during
    // Step, and for the exits of a contact that goes with its shape or body.
    class Listener {
    public:
        virtual bool ShouldCollide(const WorldShape& a, const WorldShape& b) = 0;
        virtual void TouchChanged(const WorldContact& contact, bool touching) = 0;

    protected:
        ~Listener() = default;
    };

    explicit ShapeWorld(Listener& listener) : _listener(listener) {}
    ShapeWorld(const ShapeWorld&) = delete;
    ShapeWorld& operator=(const ShapeWorld&) = delete;

    WorldBody& CreateBody(bool moving, b2Vec2 position, b2Vec2 velocity, uintptr_t userData);
    // Ends its contacts (telling the listener of the touching ones), then its shapes go.
    void DestroyBody(WorldBody& body);
    // A shape is made, given its outline, then joined to a body.
    WorldShape& NewShape(bool sensor, uint16_t category, uintptr_t userData);
    void AddShape(WorldBody& body, WorldShape& shape);
    void DestroyShape(WorldShape& shape);
    // Places the body at once; pairs it starts are looked for at the next step.
    void SetPosition(WorldBody& body, b2Vec2 position);
    // A fixed body ignores velocities.
    static void SetVelocity(WorldBody& body, b2Vec2 velocity);
    // The shape's pairs ask the listener again; with a new category too.
    void Refilter(WorldShape& shape);
    void SetCategory(WorldShape& shape, uint16_t category);

    void Step(float dt);

    WorldBody* Bodies() const { return _bodies; }
    // Calls report(WorldShape&) for every shape whose broad-phase box overlaps `box`, until it
    // returns false.
    template <class Report>
    void Query(const b2AABB& box, Report& report) const {
        QueryAdapter<Report> adapter{_broadPhase, report};
        _broadPhase.Query(&adapter, box);
    }

private:
    template <class Report>
    struct QueryAdapter {
        const b2BroadPhase& BroadPhase;
        Report& Callback;
        bool QueryCallback(int32 proxy) {
            return Callback(*static_cast<WorldShape*>(BroadPhase.GetUserData(proxy)));
        }
    };
    // What the broad phase calls with each new pair of overlapping boxes.
    struct PairAdapter {
        ShapeWorld& World;
        void AddPair(void* a, void* b) {
            World.AddPair(*static_cast<WorldShape*>(a), *static_cast<WorldShape*>(b));
        }
    };

    void FindNewContacts();
    void AddPair(WorldShape& a, WorldShape& b);
    static bool Exists(const WorldShape& a, const WorldShape& b);
    void DestroyContact(WorldContact& contact);
    void Collide();
    void UpdateTouching(WorldContact& contact);
    static void Integrate(WorldBody& body, float dt);
    void MoveProxies(const WorldBody& body, const b2Transform& from);
    static b2Transform Unturned(b2Vec2 position);

    Listener& _listener;
    b2BroadPhase _broadPhase;
    RecordPool<WorldBody> _bodyPool;
    RecordPool<WorldShape> _shapePool;
    RecordPool<WorldContact> _contactPool;
    WorldBody* _bodies = nullptr;
    WorldContact* _contacts = nullptr;
    bool _newContacts = false;
};

}  // namespace engine
