#include "engine/physics/Physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeWorld.h"

namespace engine {

namespace {

constexpr size_t EVENT_CAPACITY = 1024;
constexpr size_t BODY_CAPACITY = 512;
// Shapes the world holds without growing: a busy match's shots and ships, with room to spare.
constexpr size_t SHAPE_ROOM = 512;
// Half-size of the box around a ray's crossing point that finds candidate shapes.
constexpr float QUERY_HALF_SIZE = 1e-4f;

// The cast is unchecked, so T must match what the id was taken from: a Collider for shape ids, a
// GameObject for body owner ids. Callers test the result for null.
template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(ObjectRegistry::Get().Resolve(id));
}

}  // namespace

// Finds the first shape that contains a point, on one of the masked layers.
class Physics::PointQuery final {
public:
    PointQuery(b2Vec2 point, uint32_t layerMask) : _point(point), _layerMask(layerMask) {}

    // True lets the query go on to the next candidate; false ends it with Found set. The exact
    // shape test is needed because the query box only finds shapes nearby.
    bool operator()(const WorldShape& shape) {
        if (!shape.Base().TestPoint(shape.Body->Transform, _point)) return true;
        auto* collider = Resolve<Collider>(Unpack(shape.UserData));
        if (!collider || !collider->IsActiveAndEnabled()) return true;
        const int layer = collider->gameObject().Layer();
        // The range check comes before the shift, which is undefined for a negative count or one
        // of 32 and up.
        if (layer < 0 || layer >= Layers::COUNT || ((_layerMask >> layer) & 1u) == 0) return true;
        Found = collider;
        return false;
    }

    Collider* Found = nullptr;

private:
    b2Vec2 _point;
    uint32_t _layerMask;
};

// The shape world's hooks, handed to the physics.
class Physics::WorldCallbacks final : public ShapeWorld::Listener {
public:
    explicit WorldCallbacks(Physics& physics) : _physics(physics) {}

    // Colliders clamp their layer to 0..31 before storing it as category, so it can index the
    // masks directly.
    uint32_t Meets(uint16_t category) const override { return _physics._collisionMasks[category]; }
    void TouchChanged(const WorldContact& contact, bool touching) override {
        _physics.Record(contact, touching);
    }

private:
    Physics& _physics;
};

Physics::Physics()
    : _callbacks(std::make_unique<WorldCallbacks>(*this)),
      _world(std::make_unique<ShapeWorld>(*_callbacks, SHAPE_ROOM)),
      _collisionMasks(Layers::DefaultCollisionMasks()) {
    _rigidbodies.reserve(BODY_CAPACITY);
    _colliders.reserve(BODY_CAPACITY);
    _reattach.reserve(16);
    _events.reserve(EVENT_CAPACITY);
    _delivering.reserve(EVENT_CAPACITY);
}

// Defined here, where WorldCallbacks and ShapeWorld are complete types, as unique_ptr needs to
// delete them.
Physics::~Physics() = default;

Physics& Physics::Current() {
    return EngineContext::Require(&EngineContext::Physics);
}

void Physics::Step(float dt) {
    SyncTransforms();
    _world->Step(dt);
    WriteBack();
}

void Physics::SyncTransforms() {
    // Bodies go first: colliders are placed relative to their rigidbody and refresh its body at
    // the position set here.
    for (Rigidbody* body : _rigidbodies) body->PushPose();
    for (Collider* collider : _colliders) collider->Sync();
    // Reattaching edits the collider list, so it waits until the walk is over.
    while (!_reattach.empty()) {
        Collider* collider = _reattach.back();
        _reattach.pop_back();
        collider->Reattach();
    }
}

void Physics::WriteBack() {
    for (Rigidbody* body : _rigidbodies) body->WriteBack();
}

// --- Contacts ---

void Physics::Record(const WorldContact& contact, bool begin) {
    const WorldShape& a = *contact.A;
    const WorldShape& b = *contact.B;
    // Ids are copied out now because the shapes may be destroyed before delivery.
    _events.push_back(
        {Unpack(a.UserData), Unpack(a.Body->UserData), Unpack(b.UserData), Unpack(b.Body->UserData), begin});
}

void Physics::DeliverEvents() {
    // Callbacks may queue more (a disabled collider's exits): those wait for the next call.
    _delivering.swap(_events);
    for (const ContactEvent& event : _delivering) Deliver(event);
    _delivering.clear();
}

void Physics::Deliver(const ContactEvent& event) {
    // Both colliders must still exist: each is the other side's argument.
    Collider* a = Resolve<Collider>(event.ColliderA);
    Collider* b = Resolve<Collider>(event.ColliderB);
    if (!a || !b) return;
    Notify(*a, event.OwnerA, *b, event.Begin);
    Notify(*b, event.OwnerB, *a, event.Begin);
}

void Physics::Notify(const Collider& self, ObjectId ownerId, Collider& other, bool begin) {
    GameObject& object = self.gameObject();
    NotifyObject(object, other, begin);
    GameObject* owner = Resolve<GameObject>(ownerId);
    // A collider on the rigidbody's own object would otherwise hear the same event twice.
    if (owner && owner != &object) NotifyObject(*owner, other, begin);
}

void Physics::NotifyObject(GameObject& object, Collider& other, bool begin) {
    const auto& components = object.Components();
    // Index loop: a callback may add components (they hear from the next event on).
    const size_t count = components.size();
    // The second bound covers callbacks that shorten the list.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        if (begin)
            Lifecycle::SendTriggerEnter(*components[i], other);
        else
            Lifecycle::SendTriggerExit(*components[i], other);
    }
}

void Physics::DeliverExitsOf(Collider& dying) {
    const ObjectId id = dying.Id();
    // Index loop: exit callbacks may queue further events.
    for (size_t i = 0; i < _events.size(); ++i) {
        // A copy, since the entry is cleared below and callbacks may grow the vector and move its
        // storage.
        const ContactEvent event = _events[i];
        const bool isA = event.ColliderA == id;
        if (!isA && event.ColliderB != id) continue;
        _events[i].ColliderA = {};  // spent; dropped below
        if (event.Begin) continue;
        Collider* other = Resolve<Collider>(isA ? event.ColliderB : event.ColliderA);
        if (other && !IsDying(other->gameObject()))
            Notify(*other, isA ? event.OwnerB : event.OwnerA, dying, false);
    }
    // Erasing after the loop keeps its indices valid; the remaining events stay in order.
    std::erase_if(_events, [](const ContactEvent& e) { return e.ColliderA.IsEmpty(); });
}

// --- Ray casts ---

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const glm::vec3& origin = ray.Origin();
    const glm::vec3& direction = ray.Direction();
    if (std::abs(direction.z) < 1e-6f) return false;  // parallel to the playfield
    // Solves origin.z + distance * direction.z = 0: from z = 10 looking along (0, 0, -1) it gives
    // 10. A negative result means the plane lies behind the origin.
    const float distance = -origin.z / direction.z;
    if (distance < 0.0f || distance > maxDistance) return false;
    // Done only once the ray is known to reach the plane in range, so early misses cost no sync.
    SyncTransforms();

    glm::vec3 point = ray.GetPoint(distance);
    // Removes the rounding left by GetPoint.
    point.z = 0.0f;
    PointQuery query({point.x, point.y}, static_cast<uint32_t>(layerMask));
    b2AABB box;
    box.lowerBound.Set(point.x - QUERY_HALF_SIZE, point.y - QUERY_HALF_SIZE);
    box.upperBound.Set(point.x + QUERY_HALF_SIZE, point.y + QUERY_HALF_SIZE);
    _world->Query(box, query);
    if (!query.Found) return false;
    hit = {point, distance, query.Found};
    return true;
}

// --- Layers ---

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return;
    // Both rows change to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 in row 3 and
    // bit 3 in row 5.
    auto set = [&](int row, int column) {
        if (ignore)
            _collisionMasks[row] &= ~(1u << column);
        else
            _collisionMasks[row] |= 1u << column;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Visits the shapes of every body, whatever their layer, so a call costs as much as the world
    // is large.
    for (WorldBody* body = _world->Bodies(); body; body = body->Next) {
        for (WorldShape* shape = body->Shapes; shape; shape = shape->Next) _world->Refilter(*shape);
        // Pairs filtered out before are looked for again right away, not a step later.
        _world->SetPosition(*body, body->Transform.p);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Out-of-range layers read as not ignored.
    if (layerA < 0 || layerA >= Layers::COUNT || layerB < 0 || layerB >= Layers::COUNT) return false;
    return ((_collisionMasks[layerA] >> layerB) & 1u) == 0;
}

// --- Registry of live bodies and shapes ---

void Physics::AddRigidbody(Rigidbody& body) {
    AddToRegistry(_rigidbodies, body);
}

void Physics::RemoveRigidbody(Rigidbody& body) {
    RemoveFromRegistry(_rigidbodies, body);
}

void Physics::AddCollider(Collider& collider) {
    AddToRegistry(_colliders, collider);
}

void Physics::RemoveCollider(Collider& collider) {
    RemoveFromRegistry(_colliders, collider);
}

// Each entry knows its slot, so removing one moves the last into its place: no search, no shift.
template <class Entry>
void Physics::AddToRegistry(std::vector<Entry*>& registry, Entry& entry) {
    entry._slot = registry.size();
    registry.push_back(&entry);
}

// The entry must be registered, as its slot is used unchecked. Removing A from [A, B, C] gives [C,
// B] with C at slot 0, so order is not kept; removing the last entry just rewrites it before the
// pop.
template <class Entry>
void Physics::RemoveFromRegistry(std::vector<Entry*>& registry, Entry& entry) {
    Entry* last = registry.back();
    registry[entry._slot] = last;
    last->_slot = entry._slot;
    registry.pop_back();
}

// --- Helpers ---

uintptr_t Physics::Pack(ObjectId id) {
    static_assert(sizeof(uintptr_t) >= 8, "ids need 64-bit user data");
    // Widened before the shift, as a 32-bit value can't be shifted by 32. Index 5, generation 2
    // packs to 0x200000005.
    return static_cast<uintptr_t>(id.Index) | (static_cast<uintptr_t>(id.Generation) << 32);
}

ObjectId Physics::Unpack(uintptr_t bits) {
    return {static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

// Callers compare sums only for change, and Rigidbody and Collider subtract the body's own
// write-back bumps. With versions 4 and 7 the sum is 11; a write-back adding 1 makes it 12, less 1
// bump is 11 again, so no move is seen.
uint32_t Physics::ChainVersion(const Transform& transform) {
    uint32_t sum = 0;
    for (const Transform* t = &transform; t; t = t->Parent()) sum += t->Version();
    return sum;
}

// Walks up the parents because a destroy request on an ancestor counts for the object too.
bool Physics::IsDying(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (t->gameObject().IsDestroyRequested()) return true;
    return false;
}

}  // namespace engine
