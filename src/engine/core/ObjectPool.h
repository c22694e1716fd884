#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Object trees of one kind kept for reuse, so short-lived objects (shots, effects) cost no heap
// work once a match is warm. The tree parked longest comes back first: every parked tree is used
// early on, so what a component sets up the first time it wakes is done in the opening seconds. A tree
// adopted by a pool is destroyed like any other: OnDisable and OnDestroy run, children before their parent,
// its routines stop, its trigger contacts end and every weak handle to it reads empty from then on. Only its
// memory stays, parked.
//
// Take() hands a parked tree back as it was when adopted: the same names, tags, layers, active and
// enabled flags and local placements, every component waiting for Awake, OnEnable and Start as on
// a new object and registered in the order it first was. What a component keeps in fields of its
// own is for the taker to reset. A tree that changed shape while in use (an object or component
// added or destroyed below its root) is freed instead of parked.
//
// Pools belong to the running engine's lifecycle, one per kind of object.
class ObjectPool {
public:
    // The running engine's pool for `kind` (any address that names the kind, e.g. its template).
    static ObjectPool& For(const void* kind);

    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The root of a tree just made, before anything changed it.
    void Adopt(GameObject& root);
    // The root of a tree just made whose components have not woken (made while the lifecycle held
    // activation): adopted and parked at once, so later takes find it.
    void AdoptParked(GameObject& root);
    // A parked tree, inactive, at the end of the active scene's roots or of `parent`'s children;
    // null when none is parked. The caller places it, resets its components' own fields and
    // activates it, which runs Awake and OnEnable.
    GameObject* Take(Transform* parent = nullptr);
    // Standing claims on the pool: users that need `count` trees at once claim them, and give the
    // claim back when they go. Claim returns how many trees to make so that the pool holds all
    // live claims (trees freed with their scene no longer count), so a user made again and again
    // in one scene does not grow the pool.
    size_t Claim(size_t count);
    void Unclaim(size_t count);

private:
    friend class GameObject;
    friend class Lifecycle;

    struct NodeState {
        GameObject* Object;
        std::string Name;
        std::string Tag;
        int Layer;
        bool Active;
        glm::vec3 Position;
        glm::quat Rotation;
        glm::vec3 Scale;
        size_t ComponentCount;  // its components follow the previous nodes' in Tree::Components
    };
    struct Tree {
        GameObject* Root = nullptr;  // null once freed
        bool Parked = false;
        std::vector<NodeState> Nodes;        // root first, then depth-first in sibling order
        std::vector<Component*> Components;  // node by node, each in component order
        std::vector<bool> Enabled;
        std::vector<Component*> Registered;  // in the order they were first registered
    };

    // After the tree's destroy hooks ran; false when it must be freed instead.
    bool Park(GameObject& root);
    void Stow(Tree& tree);
    // The parked slots, oldest first, in a ring that only grows when trees are adopted.
    void PushParked(size_t slot);
    size_t PopParked();
    void GrowRing(size_t size);
    // The tree went with its memory.
    void Forget(size_t slot);
    bool SameShape(const Tree& tree) const;
    // Room for every tree at once among the roots of `scene` and in the lifecycle's lists.
    void MakeRoom(Scene& scene) const;
    static void Restore(const Tree& tree);
    static void Renew(GameObject& object);

    std::vector<std::unique_ptr<Tree>> _trees;  // indexed by GameObject::_poolSlot
    std::vector<size_t> _freeSlots;
    std::vector<size_t> _ring;
    size_t _ringHead = 0;
    size_t _parkedCount = 0;  // ring entries, including those of trees freed since
    size_t _components = 0;   // registered components of every tree it holds
    size_t _claimed = 0;
    mutable std::vector<GameObject*> _walk;  // scratch
};

}  // namespace engine
