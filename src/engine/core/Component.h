#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

// Base of every behaviour attached to a scene object. The engine calls the hooks in the order
// written down in engine/core/Lifecycle.h.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }

    // A disabled component gets no frame hooks; its object stays as it is.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroy was asked for; the component goes at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Lower runs earlier among Start and the frame hooks; ties run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Stepwise routines owned by this component; they stop when its object (or an ancestor) is
    // deactivated or it is destroyed. Disabling the component alone leaves them running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    // A frame or trigger hook left as it is here tells the lifecycle, which stops calling it: a
    // behaviour without one costs those passes nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _skips |= SKIPS_UPDATE; }
    virtual void FixedUpdate() { _skips |= SKIPS_FIXED_UPDATE; }
    virtual void LateUpdate() { _skips |= SKIPS_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) { _skips |= SKIPS_TRIGGER_ENTER; }
    virtual void OnTriggerExit(Collider& /*other*/) { _skips |= SKIPS_TRIGGER_EXIT; }
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // Once, when the game is asked to quit, before the last save of the preference store.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectPool;

    static constexpr uint8_t SKIPS_FIXED_UPDATE = 1;
    static constexpr uint8_t SKIPS_UPDATE = 2;
    static constexpr uint8_t SKIPS_LATE_UPDATE = 4;
    static constexpr uint8_t SKIPS_TRIGGER_ENTER = 8;
    static constexpr uint8_t SKIPS_TRIGGER_EXIT = 16;

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // its object's, read on every frame hook
    uint64_t _serial = 0;             // creation order, the tie-break of ExecutionOrder
    uint8_t _skips = 0;               // the hooks it does not override, as they came to light
    int _order = 0;                   // ExecutionOrder() cached when registered
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
};

}  // namespace engine
