#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Component;
class Collider;
class GameObject;
class ObjectPool;

// Runs the component hooks. The rules every behaviour may rely on:
//
// Creation   Adding a component to an active object runs its Awake and then its OnEnable (if
//            enabled) at once. On an inactive object both wait for its first activation; an
//            activation then runs, object by object in hierarchy order (parent before children,
//            siblings in order) and component by component in component order, Awake then
//            OnEnable for each component in turn.
// Start      Runs once per component, before its first FixedUpdate or Update, for every enabled
//            component of an active object; pending starts run at the beginning of each frame and
//            again before the frame hooks, ordered by ExecutionOrder() and then creation order.
// Frame      FixedUpdate, Update and LateUpdate reach every started, enabled component of an active
//            object in the same (ExecutionOrder, creation) order. A component added during a frame
//            hook gets its first frame hook in the next pass.
// Disable    SetActive(false) on an object or an ancestor, or SetEnabled(false), runs OnDisable of
//            each component that had its OnEnable. Deactivating the object (or an ancestor) also
//            stops the components' routines; disabling a component alone does not.
// Destroy    Destroy() is deferred to the end of the frame (or after a delay in scaled seconds);
//            then OnDisable (if enabled) and OnDestroy run, children before their parent, the
//            routines stop, and only after every hook of the tree has run is the memory freed. Weak handles
//            read empty from then on. Destroying a component alone leaves its object and the other
//            components. A tree adopted by an ObjectPool goes through the same hooks and is then
//            parked for reuse instead of freed.
class Lifecycle {
public:
    Lifecycle();
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // The running engine's lifecycle.
    static Lifecycle& Current();

    void Register(Component& component);
    // Called by the object when it becomes active in the hierarchy or inactive.
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void EnableComponent(Component& component);
    // While held, Awake and OnEnable wait; the holder activates the assembled roots afterwards.
    void HoldActivation(bool hold) { _held = hold; }
    bool ActivationHeld() const { return _held; }
    void DisableComponent(Component& component);

    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    void RequestDestroy(GameObject& object, float delay);
    void RequestDestroy(Component& component, float delay);
    // End of frame: destroys everything whose time has come (delays count scaled time).
    void ProcessDestroyQueue();
    // Destroys an object tree at once. Only outside the frame hooks (scene unload, shutdown).
    void DestroyImmediate(GameObject& object);

    static void SendTriggerEnter(Component& component, Collider& other);
    static void SendTriggerExit(Component& component, Collider& other);
    static void SendApplicationFocus(Component& component, bool hasFocus);
    static void SendApplicationQuit(Component& component);

    // Called when a component's routines must stop (disable, deactivate, destroy).
    using StopRoutinesHook = void (*)(void* context, ObjectId owner);
    void SetStopRoutinesHook(StopRoutinesHook hook, void* context) {
        _stopRoutines = hook;
        _stopRoutinesContext = context;
    }

    const std::vector<Component*>& Behaviours() const { return _behaviours; }

    // The pool of a kind of object (see ObjectPool::For); made on first use, kept until the end.
    ObjectPool& PoolFor(const void* kind);
    // Makes every hook list big enough to take `count` more components, so trees coming back from
    // pools in a warm frame grow none of them.
    void MakeRoom(size_t count);

private:
    friend class ObjectPool;

    struct PendingDestroy {
        ObjectId Target;
        double DueTime;  // scaled time
        bool IsObject;
    };
    // Takes back a component registered since the last merge that never woke (a tree parked
    // as soon as it was made).
    void Withdraw(Component& component);
    void MergeAdded();
    void AwakeAndEnable(Component& component) const;
    void CallDisable(Component& component);
    void RunDestroyHooks(Component& component);
    void RunTreeDestroyHooks(GameObject& object);
    void RunHooksOf(const PendingDestroy& entry);
    void Free(const PendingDestroy& entry);
    void FreeTree(GameObject& object);
    void ForgetDestroyed();  // drops destroyed components from the hook lists
    void Forget(std::vector<Component*>& list);
    static bool RunsBefore(const Component* a, const Component* b);
    // Runs `hook` on the started, enabled components of `list`; drops those that turn out not to
    // override it (`skips`).
    template <class Hook>
    void ForEachRunnable(std::vector<Component*>& list, uint8_t skips, Hook hook);
    // Merges the sorted `_added` into a sorted list, leaving out components with any of `skips`.
    void MergeInto(std::vector<Component*>& list, uint8_t skips) const;

    // Each sorted by (order, serial): every live component, those waiting for Start, and those that
    // may override each frame hook.
    std::vector<Component*> _behaviours;
    std::vector<Component*> _unstarted;
    std::vector<Component*> _fixedUpdates;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::vector<Component*> _added;  // registered since the last merge
    std::vector<Component*> _dying;  // destroyed since they last left the lists
    std::vector<size_t> _marks;      // scratch of Forget
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _dueScratch;
    uint64_t _nextSerial = 1;
    bool _held = false;
    StopRoutinesHook _stopRoutines = nullptr;
    void* _stopRoutinesContext = nullptr;
    std::vector<std::pair<const void*, std::unique_ptr<ObjectPool>>> _pools;
};

}  // namespace engine
