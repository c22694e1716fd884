#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The registration rule of the game's singletons, written once. A class derives from both
// Component and Singleton<Itself> and calls RegisterInstance from its Awake. A second instance
// created while the first is alive removes itself (its object, or only its component) and leaves
// the registered one in place. Instance() falls back to a search of the loaded scenes while no
// instance has registered yet, and only while one exists: a game without one (the simulator's has
// no HUD) asks on every hit.
template <class T>
class Singleton {
public:
    enum class Duplicate { DestroyObject, DestroyComponent };

    static T* Instance() {
        if (T* registered = _instance.Get()) return registered;
        if (_alive == 0 || !SceneManager::HasCurrent()) return nullptr;
        return SceneManager::Current().template FindFirstObjectOfType<T>();
    }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    Singleton() { ++_alive; }
    Singleton(const Singleton&) { ++_alive; }
    Singleton& operator=(const Singleton&) = default;
    ~Singleton() { --_alive; }

    // Returns false when `self` was a duplicate and has been scheduled for removal.
    static bool RegisterInstance(T& self, Duplicate policy = Duplicate::DestroyObject) {
        T* registered = _instance.Get();
        if (registered && registered != &self) {
            if (policy == Duplicate::DestroyObject)
                GameObject::Destroy(self.gameObject());
            else
                GameObject::Destroy(self);
            return false;
        }
        _instance = Handle<T>(self);
        return true;
    }

private:
    static inline Handle<T> _instance;
    static inline int _alive = 0;  // instances made and not yet freed, in any engine
};

}  // namespace engine
