#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/RecordPool.h"
#include "engine/physics/WorldBody.h"
#include "engine/physics/WorldContact.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// The bodies, shapes and trigger contacts behind Physics: bodies move by their velocity, shapes
// are kept in Box2D's dynamic tree and tested with its overlap test, and pairs of which one shape
// is a sensor report when they start and stop touching. Nothing pushes: there is no solver, no
// island, no continuous collision, so a step costs the tree and the touching tests only.
//
// Each operation keeps Box2D's own bookkeeping: bodies, shapes and contacts in lists newest first,
// tree boxes moved with the same swept bounds, pairs looked for at the same moments and handed over
// in the same order, the same integration. Contacts therefore come and go in the same order as in
// a Box2D world of sensors, and so do the enter and exit events.
//
// Looking for pairs is where the time goes: every box that moved walks the tree. A box whose
// category meets only a few shapes (a shot, that meets only the ships) tests those directly
// instead; it walks the tree only when two or more new contacts would come out at once, since
// then the tree's walk decides their order.
class ShapeWorld {
public:
    // Says which categories meet (as bits, row by row) and hears when a contact starts or stops
    // touching. Called during Step, and for the exits of a contact that goes with its shape or
    // body.
    class Listener {
    public:
        virtual uint32_t Meets(uint16_t category) const = 0;
        virtual void TouchChanged(const WorldContact& contact, bool touching) = 0;

    protected:
        ~Listener() = default;
    };

    // Categories are 0 to CATEGORIES - 1; a moved box meeting at most DIRECT_LIMIT shapes tests
    // them directly.
    static constexpr int CATEGORIES = 32;
    static constexpr size_t DIRECT_LIMIT = 8;

    // Room for `shapes` shapes on as many bodies is made at once, and a category's list gets that
    // room with its first shape: a world that never holds more allocates only in its first frames.
    ShapeWorld(Listener& listener, size_t shapes = RecordPool<WorldShape>::CHUNK);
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
    const WorldContact* Contacts() const { return _contacts; }
    // Calls report(WorldShape&) for every shape whose tree box overlaps `box`, until it returns
    // false.
    template <class Report>
    void Query(const b2AABB& box, Report& report) const {
        QueryAdapter<Report> adapter{_tree, report};
        _tree.Query(&adapter, box);
    }

private:
    static constexpr int32 NO_PROXY = -1;

    template <class Report>
    struct QueryAdapter {
        const b2DynamicTree& Tree;
        Report& Callback;
        bool QueryCallback(int32 proxy) { return Callback(Shape(Tree, proxy)); }
    };
    // Walks the tree for the partners of one moved box.
    struct PairWalk {
        ShapeWorld& World;
        int32 Moved;
        bool QueryCallback(int32 proxy) {
            World.OfferPair(Moved, proxy);
            return true;
        }
    };
    static WorldShape& Shape(const b2DynamicTree& tree, int32 proxy) {
        return *static_cast<WorldShape*>(tree.GetUserData(proxy));
    }

    void CreateProxy(WorldShape& shape, const b2AABB& box);
    void DestroyProxy(WorldShape& shape);
    void MoveProxy(WorldShape& shape, const b2AABB& box, b2Vec2 displacement);
    static bool StillFits(const b2AABB& fat, const b2AABB& box, b2Vec2 displacement);
    void ListInCategory(WorldShape& shape);
    void UnlistFromCategory(WorldShape& shape);
    void FindNewContacts();
    void FindPairsOf(int32 moved);
    bool FindPairsDirectly(int32 moved, const WorldShape& shape);
    void OfferPair(int32 moved, int32 other);
    bool WouldPair(const WorldShape& a, const WorldShape& b) const;
    bool Meet(const WorldShape& a, const WorldShape& b) const;
    void AddPair(WorldShape& a, WorldShape& b);
    static bool Exists(const WorldShape& a, const WorldShape& b);
    void DestroyContact(WorldContact& contact);
    void Collide();
    void UpdateTouching(WorldContact& contact);
    static bool Overlap(const WorldShape& a, const WorldShape& b);
    static void Integrate(WorldBody& body, float dt);
    void MoveProxies(const WorldBody& body, const b2Transform& from);
    static void Bounds(const WorldShape& shape, const b2Transform& transform, b2AABB& box);
    static b2Transform Unturned(b2Vec2 position);

    Listener& _listener;
    b2DynamicTree _tree;
    // Boxes whose pairs are looked for at the next search, in the order they moved.
    std::vector<int32> _moveBuffer;
    std::array<std::vector<WorldShape*>, CATEGORIES> _byCategory;
    uint32_t _occupied = 0;                 // the categories with shapes, as bits
    std::vector<WorldShape*> _directPairs;  // scratch
    RecordPool<WorldBody> _bodyPool;
    RecordPool<WorldShape> _shapePool;
    RecordPool<WorldContact> _contactPool;
    WorldBody* _bodies = nullptr;
    WorldContact* _contacts = nullptr;
    size_t _shapeRoom;
    bool _newContacts = false;
};

}  // namespace engine
