/*
 * Records an object tree's shape and starting values when it is adopted, and writes them back each
 * time the tree is parked. A tree goes from Adopt into use, through Park and Stow into a ring of
 * slot numbers, and out again through Take. Freeing a tree leaves its ring entry behind, so Take
 * checks each slot it pops. Slots are reused through a free list, and each root carries its own
 * number in _poolSlot.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

constexpr size_t RING_START = 16;

// Root first, then depth-first in sibling order.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().Children()) CollectTree(child->gameObject(), out);
}

}  // namespace

ObjectPool& ObjectPool::For(const void* kind) {
    return Lifecycle::Current().PoolFor(kind);
}

ObjectPool::~ObjectPool() {
    // Trees may outlive the pool, so their roots must drop the pointer to it.
    for (const auto& tree : _trees)
        if (tree->Root) tree->Root->_pool = nullptr;
}

void ObjectPool::Adopt(GameObject& root) {
    size_t slot = _trees.size();
    if (_freeSlots.empty()) {
        _trees.push_back(std::make_unique<Tree>());
    } else {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Tree& tree = *_trees[slot];
    // A reused slot still holds the lists of the tree freed from it, and the loop below only
    // appends.
    tree = Tree{};
    tree.Root = &root;
    _walk.clear();
    CollectTree(root, _walk);
    for (GameObject* object : _walk) {
        const Transform& t = object->transform();
        tree.Nodes.push_back({object, object->_name, object->_tag, object->_layer, object->_activeSelf,
                              t._localPosition, t._localRotation, t._localScale, object->_components.size()});
        for (const auto& component : object->_components) {
            tree.Components.push_back(component.get());
            tree.Enabled.push_back(component->_enabled);
            if (component.get() != &object->transform()) tree.Registered.push_back(component.get());
        }
    }
    // The walk gives hierarchy order; sorting by serial turns it into the order Take must register
    // in.
    std::sort(tree.Registered.begin(), tree.Registered.end(),
              [](const Component* a, const Component* b) { return a->_serial < b->_serial; });
    root._pool = this;
    root._poolSlot = slot;
    _components += tree.Registered.size();
    // Room for every tree to be parked, or in use, at once, made now rather than in a warm frame.
    if (_ring.size() < _trees.size()) GrowRing(2 * _trees.size());
    MakeRoom(root.GetScene());
}

void ObjectPool::MakeRoom(Scene& scene) const {
    std::vector<Transform*>& roots = scene._roots;
    // Doubling spares the next adoptions a reserve: 10 roots and 30 trees need room for 40, and 80
    // is reserved.
    if (roots.capacity() < roots.size() + _trees.size()) roots.reserve(2 * (roots.size() + _trees.size()));
    Lifecycle::Current().MakeRoom(_components);
}

GameObject* ObjectPool::Take(Transform* parent) {
    while (_parkedCount > 0) {
        Tree& tree = *_trees[PopParked()];
        // Freed with its scene, or its slot since given to another tree.
        if (!tree.Root || !tree.Parked) continue;
        tree.Parked = false;
        GameObject& root = *tree.Root;
        Scene& scene = parent ? parent->gameObject().GetScene() : SceneManager::Current().ActiveScene();
        if (&root.GetScene() != &scene) root.GetScene().MoveTree(root, scene);
        // A parked tree is in no sibling list, but SetParent detaches first and must find the root
        // in one. So it joins the scene's roots even when a parent is given.
        scene._roots.push_back(&root.transform());
        if (parent) root.transform().SetParent(parent, false);
        Lifecycle& lifecycle = Lifecycle::Current();
        for (Component* component : tree.Registered) lifecycle.Register(*component);
        return &root;
    }
    return nullptr;
}

// Trees in use count as held too. With 5 held and 3 claimed, Claim(4) raises the claims to 7 and
// returns 2.
size_t ObjectPool::Claim(size_t count) {
    _claimed += count;
    const size_t held = _trees.size() - _freeSlots.size();
    return _claimed > held ? _claimed - held : 0;
}

void ObjectPool::Unclaim(size_t count) {
    // Clamped, as the unsigned count would wrap below zero.
    _claimed -= std::min(count, _claimed);
}

void ObjectPool::AdoptParked(GameObject& root) {
    Adopt(root);
    Tree& tree = *_trees[root._poolSlot];
    Lifecycle& lifecycle = Lifecycle::Current();
    // Take registers these again, so they leave the lifecycle's lists while parked.
    for (Component* component : tree.Registered) lifecycle.Withdraw(*component);
    Stow(tree);
}

bool ObjectPool::Park(GameObject& root) {
    Tree& tree = *_trees[root._poolSlot];
    if (tree.Parked || !SameShape(tree)) return false;
    Stow(tree);
    return true;
}

void ObjectPool::Stow(Tree& tree) {
    GameObject& root = *tree.Root;
    // Takes the root out of its sibling list while its scene goes on owning the memory. The cached
    // world placement is now stale until Restore marks it.
    root.transform().DetachFromParent();
    for (const NodeState& node : tree.Nodes) Renew(*node.Object);
    Restore(tree);
    // Must follow Restore, which writes back the root's active flag as adopted.
    root._activeSelf = false;  // its components wake when the taker activates it
    tree.Parked = true;
    PushParked(root._poolSlot);
}

void ObjectPool::PushParked(size_t slot) {
    // Entries of freed trees still take up room, so the ring can fill although Adopt sized it for
    // every tree.
    if (_parkedCount == _ring.size()) GrowRing(std::max<size_t>(RING_START, 2 * _ring.size()));
    _ring[(_ringHead + _parkedCount) % _ring.size()] = slot;
    ++_parkedCount;
}

size_t ObjectPool::PopParked() {
    const size_t slot = _ring[_ringHead];
    _ringHead = (_ringHead + 1) % _ring.size();
    --_parkedCount;
    return slot;
}

void ObjectPool::GrowRing(size_t size) {
    std::vector<size_t> grown(size);
    // Unrolls the ring so the oldest entry lands at 0: with size 4, head 3 and 3 parked, entries
    // 3, 0, 1 move to 0, 1, 2. An empty ring skips the loop, and so the modulo by zero.
    for (size_t i = 0; i < _parkedCount; ++i) grown[i] = _ring[(_ringHead + i) % _ring.size()];
    _ring.swap(grown);
    _ringHead = 0;
}

void ObjectPool::Forget(size_t slot) {
    Tree& tree = *_trees[slot];
    _components -= tree.Registered.size();
    // A null root makes Take and the destructor skip this slot until Adopt fills it again.
    tree.Root = nullptr;
    tree.Parked = false;
    _freeSlots.push_back(slot);
}

// Compares recorded pointers without following them, since what they point at may be gone.
// Reordered siblings also count as a change, because the walk then meets them in another order.
bool ObjectPool::SameShape(const Tree& tree) const {
    _walk.clear();
    CollectTree(*tree.Root, _walk);
    if (_walk.size() != tree.Nodes.size()) return false;
    size_t first = 0;
    for (size_t i = 0; i < _walk.size(); ++i) {
        const NodeState& node = tree.Nodes[i];
        const auto& components = _walk[i]->_components;
        if (_walk[i] != node.Object || components.size() != node.ComponentCount) return false;
        for (size_t k = 0; k < components.size(); ++k)
            if (components[k].get() != tree.Components[first + k]) return false;
        // Start of the next node's components in the flat list: after nodes with 2 and 3
        // components, the third starts at 5.
        first += node.ComponentCount;
    }
    return true;
}

// The values as adopted, written straight in: no hooks, and rotations exactly as they were.
void ObjectPool::Restore(const Tree& tree) {
    size_t k = 0;
    for (const NodeState& node : tree.Nodes) {
        GameObject& object = *node.Object;
        if (object._name != node.Name) object._name = node.Name;
        if (object._tag != node.Tag) object._tag = node.Tag;
        object._layer = node.Layer;
        object._activeSelf = node.Active;
        Transform& t = object.transform();
        t._localPosition = node.Position;
        t._localRotation = node.Rotation;
        t._localScale = node.Scale;
        // The fields were written past the setters, so the version and the cached world placement
        // are brought up to date here.
        t.Changed();
        for (size_t i = 0; i < node.ComponentCount; ++i, ++k) tree.Components[k]->_enabled = tree.Enabled[k];
    }
}

// New ids, so every handle to the old life reads empty, and the hooks of a component never woken.
void ObjectPool::Renew(GameObject& object) {
    object.RenewId();
    object._destroyRequested = false;
    for (const auto& component : object._components) {
        Component& c = *component;
        c.RenewId();
        c._awoken = false;
        c._enabledCalled = false;
        c._started = false;
        c._destroyRequested = false;
        c._destroyed = false;
    }
}

}  // namespace engine
