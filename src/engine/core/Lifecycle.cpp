/*
 * Drives components from registration to destruction and keeps the sorted lists that the frame
 * passes walk. Register parks a newcomer in _added; RunPendingStarts merges it into the five lists
 * and starts it, so it must run before the frame passes for them to reach newcomers. The lists
 * hold raw pointers, so destruction runs in three steps: hooks for the whole batch, removal from
 * every list, then freeing. Flags on the component (_awoken, _enabledCalled, _started, _destroyed)
 * keep hooks from running twice when one hook triggers another.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <cassert>

#include "engine/context/EngineContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

Lifecycle& Lifecycle::Current() {
    return EngineContext::Require(&EngineContext::Lifecycle);
}

Lifecycle::Lifecycle() {
    for (auto* list : {&_behaviours, &_unstarted, &_fixedUpdates, &_updates, &_lateUpdates})
        list->reserve(1024);
    _added.reserve(256);
    _dying.reserve(256);
    _marks.reserve(256);
    _destroyQueue.reserve(1024);
    _dueScratch.reserve(1024);
}

// Defined here because destroying _pools needs the complete ObjectPool type, which the header only
// forward declares.
Lifecycle::~Lifecycle() = default;

void Lifecycle::Register(Component& component) {
    component._serial = _nextSerial++;
    // The order is read once and cached: the lists are searched by it, so it must not change while
    // the component is in them.
    component._order = component.ExecutionOrder();
    _added.push_back(&component);
    if (component.gameObject().ActiveInHierarchy()) AwakeAndEnable(component);
}

void Lifecycle::AwakeAndEnable(Component& c) const {
    // Returns without setting any flag, so a later Activate still wakes a component that was held
    // back.
    if (c._destroyed || _held) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that toggles its own object cannot run Awake a second
        // time.
        c._awoken = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c._enabled && !c._enabledCalled && !c._destroyed && c.gameObject().ActiveInHierarchy()) {
        c._enabledCalled = true;
        c.OnEnable();
    }
}

void Lifecycle::Activate(GameObject& root) {
    if (!root.ActiveInHierarchy()) return;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 1; i < root._components.size(); ++i) {
        AwakeAndEnable(*root._components[i]);
        // A hook may have switched the object off; the remaining components then wait for the next
        // activation. The children need no such check here, since Activate tests each one itself.
        if (!root.ActiveInHierarchy()) return;
    }
    auto& children = root.transform()._children;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child._activeSelf) Activate(child);
    }
}

void Lifecycle::Deactivate(GameObject& root) {
    for (size_t i = 1; i < root._components.size(); ++i) {
        Component& c = *root._components[i];
        CallDisable(c);
        // Runs even for a component that was already disabled, because disabling alone leaves its
        // routines running.
        if (_stopRoutines) _stopRoutines(_stopRoutinesContext, c.Id());
    }
    auto& children = root.transform()._children;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        // A child with its own flag off was already inactive, and so was everything below it.
        if (child._activeSelf) Deactivate(child);
    }
}

void Lifecycle::EnableComponent(Component& c) {
    if (c.gameObject().ActiveInHierarchy()) AwakeAndEnable(c);
}

void Lifecycle::DisableComponent(Component& c) {
    CallDisable(c);
}

void Lifecycle::CallDisable(Component& c) {
    // Pairs each OnDisable with one earlier OnEnable, so callers may call this in any state. The
    // flag is cleared before the hook to keep a nested disable from repeating it.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    c.OnDisable();
}

void Lifecycle::Withdraw(Component& component) {
    std::erase(_added, &component);
}

void Lifecycle::MergeAdded() {
    std::erase_if(_added, [](const Component* c) { return c->_destroyed; });
    if (_added.empty()) return;
    // MergeInto walks _added from the back and relies on this order.
    std::sort(_added.begin(), _added.end(), RunsBefore);
    MergeInto(_behaviours, 0);
    MergeInto(_unstarted, 0);
    MergeInto(_fixedUpdates, Component::SKIPS_FIXED_UPDATE);
    MergeInto(_updates, Component::SKIPS_UPDATE);
    MergeInto(_lateUpdates, Component::SKIPS_LATE_UPDATE);
    _added.clear();
}

// From the back, so the list only grows into its own spare room: newcomers come after everything
// of their order already there (their serials are the newest), so little moves.
void Lifecycle::MergeInto(std::vector<Component*>& list, uint8_t skips) const {
    size_t joining = 0;
    for (const Component* c : _added)
        if ((c->_skips & skips) == 0) ++joining;
    if (joining == 0) return;
    // With orders [0, 0, 5] in the list and [0, 5] joining, the list grows to five slots. The new
    // 5 goes last, the old 5 moves to slot 3 and the new 0 lands in slot 2, behind its equals.
    // Whatever is left of the old part is already in place.
    size_t old = list.size();
    list.resize(old + joining);
    size_t write = list.size();
    for (size_t i = _added.size(); i > 0; --i) {
        Component* c = _added[i - 1];
        if (c->_skips & skips) continue;
        while (old > 0 && c->_order < list[old - 1]->_order) list[--write] = list[--old];
        list[--write] = c;
    }
}

void Lifecycle::RunPendingStarts() {
    MergeAdded();
    // Starts may register components; those wait for the next pass.
    const size_t count = _unstarted.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component& c = *_unstarted[i];
        if (c._started || c._destroyed) continue;
        if (c._enabledCalled) {
            c._started = true;
            c.Start();
            continue;
        }
        // Not enabled at the moment: it keeps its place in the queue until a pass finds it
        // enabled.
        _unstarted[kept++] = &c;
    }
    _unstarted.erase(_unstarted.begin() + static_cast<std::ptrdiff_t>(kept),
                     _unstarted.begin() + static_cast<std::ptrdiff_t>(count));
}

// Whether a hook is overridden shows only after the first call, when the base version sets its
// skip bit. A component overriding just Update gets one FixedUpdate call, then leaves that list
// and stays in _updates. An override that calls the base version sets the bit too and is dropped.
// Components not yet started, or disabled, keep their place.
template <class Hook>
void Lifecycle::ForEachRunnable(std::vector<Component*>& list, uint8_t skips, Hook hook) {
    // Hooks never add to the list (newcomers wait in _added), so it can be compacted as it goes.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Component& c = *list[i];
        // _enabledCalled is true exactly while enabled on an active object.
        if (c._started && c._enabledCalled && !c._destroyed) hook(c);
        if ((c._skips & skips) == 0) list[kept++] = &c;
    }
    list.resize(kept);
}

void Lifecycle::RunFixedUpdate() {
    ForEachRunnable(_fixedUpdates, Component::SKIPS_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
}
void Lifecycle::RunUpdate() {
    ForEachRunnable(_updates, Component::SKIPS_UPDATE, [](Component& c) { c.Update(); });
}
void Lifecycle::RunLateUpdate() {
    ForEachRunnable(_lateUpdates, Component::SKIPS_LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
}

void Lifecycle::SendTriggerEnter(Component& component, Collider& other) {
    // There is no test of _started, so a trigger can reach a component before its Start.
    if ((component._skips & Component::SKIPS_TRIGGER_ENTER) == 0 && component._enabledCalled &&
        !component._destroyed)
        component.OnTriggerEnter(other);
}
void Lifecycle::SendTriggerExit(Component& component, Collider& other) {
    if ((component._skips & Component::SKIPS_TRIGGER_EXIT) == 0 && component._enabledCalled &&
        !component._destroyed)
        component.OnTriggerExit(other);
}
void Lifecycle::SendApplicationFocus(Component& component, bool hasFocus) {
    if (component._enabledCalled && !component._destroyed) component.OnApplicationFocus(hasFocus);
}
void Lifecycle::SendApplicationQuit(Component& component) {
    if (component._enabledCalled && !component._destroyed) component.OnApplicationQuit();
}

void Lifecycle::RequestDestroy(GameObject& object, float delay) {
    if (delay <= 0.0f) object._destroyRequested = true;
    // The queue holds the id rather than a pointer, so a target freed before its time simply fails
    // to resolve. With a positive delay the object's request flag stays false until its destroy
    // hooks run.
    _destroyQueue.push_back({object.Id(), Time::Current().TimeSinceStartPrecise() + delay, true});
}

void Lifecycle::RequestDestroy(Component& component, float delay) {
    if (delay <= 0.0f) component._destroyRequested = true;
    _destroyQueue.push_back({component.Id(), Time::Current().TimeSinceStartPrecise() + delay, false});
}

void Lifecycle::ProcessDestroyQueue() {
    if (_destroyQueue.empty()) return;
    const double now = Time::Current().TimeSinceStartPrecise();
    // Take the due entries out first: OnDestroy hooks may queue further destructions.
    _dueScratch.clear();
    auto keep = std::remove_if(_destroyQueue.begin(), _destroyQueue.end(), [&](const PendingDestroy& p) {
        // The small tolerance absorbs rounding in the sum of time and delay: at 10.0 an entry due
        // at 10.0000005 goes now, one due at 10.5 stays.
        if (p.DueTime > now + 1e-6) return false;
        _dueScratch.push_back(p);
        return true;
    });
    _destroyQueue.erase(keep, _destroyQueue.end());
    // Every hook of the batch runs before any memory is freed, so hooks may still read each other.
    for (const PendingDestroy& p : _dueScratch) RunHooksOf(p);
    // Must come before the freeing loop: the search reads the order and serial of the dying
    // components, and the lists would otherwise keep dangling pointers.
    ForgetDestroyed();
    for (const PendingDestroy& p : _dueScratch) Free(p);
}

void Lifecycle::RunHooksOf(const PendingDestroy& entry) {
    Object* target = ObjectRegistry::Get().Resolve(entry.Target);
    if (!target) return;
    if (entry.IsObject)
        RunTreeDestroyHooks(*static_cast<GameObject*>(target));
    else
        RunDestroyHooks(*static_cast<Component*>(target));
}

void Lifecycle::Free(const PendingDestroy& entry) {
    Object* target = ObjectRegistry::Get().Resolve(entry.Target);
    if (!target) return;  // already freed with its object
    if (entry.IsObject) {
        auto& object = *static_cast<GameObject*>(target);
        // A pool that takes the tree back keeps its memory, so nothing is detached or freed.
        if (object._pool && object._pool->Park(object)) return;
        // FreeTree unlinks only descendants; the root has to leave its parent's child list first.
        object.transform().DetachFromParent();
        FreeTree(object);
        return;
    }
    auto& component = *static_cast<Component*>(target);
    auto& list = component.gameObject()._components;
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; }));
}

void Lifecycle::RunDestroyHooks(Component& c) {
    if (c._destroyed) return;
    CallDisable(c);
    if (_stopRoutines) _stopRoutines(_stopRoutinesContext, c.Id());
    // Set before OnDestroy, so a nested destruction returns early and GetComponent no longer finds
    // the component.
    c._destroyed = true;
    _dying.push_back(&c);
    // A component that never woke gets no OnDestroy.
    if (c._awoken) c.OnDestroy();
}

void Lifecycle::RunTreeDestroyHooks(GameObject& object) {
    object._destroyRequested = true;
    auto& children = object.transform()._children;
    // For a parent with children A and B, the hooks run for A's tree, B's tree, then the parent's
    // own components.
    for (size_t i = 0; i < children.size(); ++i) RunTreeDestroyHooks(children[i]->gameObject());
    for (size_t i = 1; i < object._components.size(); ++i) RunDestroyHooks(*object._components[i]);
}

// Same steps as the queued path, but without waiting for the end of the frame and without offering
// the tree to its pool.
void Lifecycle::DestroyImmediate(GameObject& object) {
    RunTreeDestroyHooks(object);
    ForgetDestroyed();
    object.transform().DetachFromParent();
    FreeTree(object);
}

void Lifecycle::FreeTree(GameObject& object) {
    // Children first; each child's unique_ptr lives in the scene, not in the hierarchy.
    while (!object.transform()._children.empty()) {
        Transform* child = object.transform()._children.back();
        object.transform()._children.pop_back();
        child->_parent = nullptr;
        FreeTree(child->gameObject());
    }
    object.GetScene().Release(object).reset();
}

void Lifecycle::MakeRoom(size_t count) {
    // Doubling spares repeated small requests a reallocation each: size 1000 with 100 more exceeds
    // a capacity of 1024, so 2200 is reserved.
    for (auto* list : {&_behaviours, &_unstarted, &_fixedUpdates, &_updates, &_lateUpdates, &_added, &_dying})
        if (list->capacity() < list->size() + count) list->reserve(2 * (list->size() + count));
}

ObjectPool& Lifecycle::PoolFor(const void* kind) {
    for (auto& [key, pool] : _pools)
        if (key == kind) return *pool;
    // Each pool sits behind its own unique_ptr, so references handed out stay valid when _pools
    // grows.
    return *_pools.emplace_back(kind, std::make_unique<ObjectPool>()).second;
}

void Lifecycle::ForgetDestroyed() {
    if (_dying.empty()) return;
    for (auto* list : {&_behaviours, &_unstarted, &_fixedUpdates, &_updates, &_lateUpdates}) Forget(*list);
    // A component can be destroyed before its first merge, so the waiting list is swept as well.
    std::erase_if(_added, [](const Component* c) { return c->_destroyed; });
    _dying.clear();
}

// The dying are found by their (order, serial) key, then the list closes up in one pass.
void Lifecycle::Forget(std::vector<Component*>& list) {
    _marks.clear();
    for (Component* c : _dying) {
        const auto it = std::lower_bound(list.begin(), list.end(), c, RunsBefore);
        // The search may land on a neighbour when the component is not in this list, for example
        // after it was dropped for lacking the hook.
        if (it != list.end() && *it == c) _marks.push_back(static_cast<size_t>(it - list.begin()));
    }
    if (_marks.empty()) return;
    // Marks follow the order of destruction, while the pass below needs them ascending. For [A, B,
    // C, D, E] with marks 1 and 3, C moves to slot 1, E to slot 2, and the size becomes 3.
    std::sort(_marks.begin(), _marks.end());
    size_t write = _marks.front();
    size_t next = 0;
    for (size_t read = write; read < list.size(); ++read) {
        if (next < _marks.size() && read == _marks[next]) {
            ++next;
            continue;
        }
        list[write++] = list[read];
    }
    list.resize(write);
}

bool Lifecycle::RunsBefore(const Component* a, const Component* b) {
    // The serial breaks ties, which lets the binary search in Forget find one exact component
    // among many of equal order.
    return a->_order != b->_order ? a->_order < b->_order : a->_serial < b->_serial;
}

}  // namespace engine
