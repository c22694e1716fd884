#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Component;
class Collider;
class GameObject;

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
//            components.
class Lifecycle {
public:
    Lifecycle();

    // The running engine's lifecycle.
    static Lifecycle& Current();

    void Register(Component& component);
    // Called by the object when it becomes active in the hierarchy or inactive.
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void EnableComponent(Component& component);
    // While held, Awake and OnEnable wait; the holder activates the assembled roots afterwards.
    void HoldActivation(bool hold) { _held = hold; }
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

private:
    struct PendingDestroy {
        ObjectId Target;
        double DueTime;  // scaled time
        bool IsObject;
    };
    void MergeAdded();
    void AwakeAndEnable(Component& component) const;
    void CallDisable(Component& component);
    void RunDestroyHooks(Component& component);
    void RunTreeDestroyHooks(GameObject& object);
    void RunHooksOf(const PendingDestroy& entry);
    void Free(const PendingDestroy& entry);
    void FreeTree(GameObject& object);
    void ForgetDestroyed();  // drops destroyed components from the hook lists
    template <class Hook>
    void ForEachRunnable(Hook hook);

    std::vector<Component*> _behaviours;  // sorted by (order, serial)
    std::vector<Component*> _added;       // registered since the last merge
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _dueScratch;
    uint64_t _nextSerial = 1;
    bool _held = false;
    StopRoutinesHook _stopRoutines = nullptr;
    void* _stopRoutinesContext = nullptr;
};

}  // namespace engine
