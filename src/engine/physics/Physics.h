#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/context/EngineContext.h"
#include "engine/core/ObjectId.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class ShapeWorld;
class Transform;
struct WorldContact;
struct WorldShape;

// The engine's 2D physics world on the playfield plane z = 0: bodies of Rigidbody components,
// shapes of Collider components, trigger enter/exit and ray casts against the plane. Colliders
// never push each other: only pairs with a trigger report, and nothing else is solved.
//
// Per fixed step the engine calls Step(dt), then DeliverEvents(). Step pushes transforms moved by
// game code into their bodies, steps the world and writes body positions back to the transforms.
// A pair is a trigger contact when either shape is a trigger; overlaps are judged at the start of
// a step, so enter and exit come in the step after shapes start or stop overlapping.
// Contacts are only recorded while the world runs; the enter/exit callbacks reach components in
// DeliverEvents, where game code may freely create, disable and destroy. Exits caused outside the
// step (a collider disabled, deactivated or losing its body) wait for the next DeliverEvents; a
// collider being destroyed tells the other side at once, while it can still be read.
class Physics final {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The running engine's physics; the engine makes its own current.
    static Physics& Current();
    static bool HasCurrent() { return EngineContext::Current().Physics != nullptr; }
    static void SetCurrent(Physics* physics) { EngineContext::Current().Physics = physics; }

    void Step(float dt);
    void DeliverEvents();
    // Brings bodies and shapes up to date with transforms moved since the last step; Step and
    // Raycast do it themselves.
    void SyncTransforms();

    // Casts against the playfield: the ray hits a collider when its crossing of z = 0 lies inside
    // the collider's shape. Only enabled colliders of active objects on a layer in `layerMask`;
    // of several shapes under the point, the first the broad phase finds.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 int layerMask = Layers::ALL);

    // This world's layer collision matrix; it starts as the layers' defaults (see Layers).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

private:
    friend class Collider;
    friend class Rigidbody;

    class PointQuery;
    class WorldCallbacks;
    struct ContactEvent {
        ObjectId ColliderA;
        ObjectId OwnerA;  // object of A's rigidbody (empty for a fixed collider)
        ObjectId ColliderB;
        ObjectId OwnerB;
        bool Begin;
    };

    void Record(const WorldContact& contact, bool begin);
    void Deliver(const ContactEvent& event);
    static void Notify(const Collider& self, ObjectId ownerId, Collider& other, bool begin);
    static void NotifyObject(GameObject& object, Collider& other, bool begin);
    // Called from a collider's OnDestroy: its pending exits reach the other side now.
    void DeliverExitsOf(Collider& dying);

    ShapeWorld& World() { return *_world; }
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    template <class Entry>
    static void AddToRegistry(std::vector<Entry*>& registry, Entry& entry);
    template <class Entry>
    static void RemoveFromRegistry(std::vector<Entry*>& registry, Entry& entry);
    void RequestReattach(Collider& collider) { _reattach.push_back(&collider); }
    void WriteBack();

    // Fixtures and bodies carry object ids, never pointers (a destroyed body's pointer dangles).
    static uintptr_t Pack(ObjectId id);
    static ObjectId Unpack(uintptr_t bits);
    // Changes whenever the transform or one of its ancestors moves.
    static uint32_t ChainVersion(const Transform& transform);
    // Its object or an ancestor is being destroyed this frame.
    static bool IsDying(const GameObject& object);

    // Box2D stays out of this header; the callbacks go before the world, which goes first.
    std::unique_ptr<WorldCallbacks> _callbacks;
    std::unique_ptr<ShapeWorld> _world;
    std::array<uint32_t, Layers::COUNT> _collisionMasks;
    std::vector<Rigidbody*> _rigidbodies;
    std::vector<Collider*> _colliders;
    std::vector<Collider*> _reattach;
    std::vector<ContactEvent> _events;
    std::vector<ContactEvent> _delivering;
};

}  // namespace engine
