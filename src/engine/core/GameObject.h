#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class ObjectPool;
class Scene;

// A scene object: a named node of the hierarchy that carries components. Its Transform is always
// its first component. Objects belong to their scene; destruction is deferred to the end of the
// frame (see Lifecycle.h).
class GameObject final : public Object {
public:
    // Creates an object in the active scene of the current engine, at the end of the parent's
    // children or of the scene's roots.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Requests destruction at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(GameObject& object, float delay = 0.0f);
    static void Destroy(Component& component, float delay = 0.0f);
    // Keeps a root object alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }

    Transform& transform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    }
    // Self first, then descendants depth-first in sibling order. Inactive objects are skipped
    // unless asked for (the object itself is searched whatever its state).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children()) {
            GameObject& go = child->gameObject();
            if (!includeInactive && !go.ActiveInHierarchy()) continue;
            if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->Parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Public so the scene can own objects through unique_ptr; create objects with Create().
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class ObjectPool;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // After a reparent: runs the activation or deactivation hooks if the move changed the state.
    void HierarchyActiveChanged(bool wasActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        GetComponents(out);
        for (Transform* child : _transform->Children()) {
            const GameObject& go = child->gameObject();
            if (includeInactive || go.ActiveInHierarchy()) go.CollectInChildren(out, includeInactive);
        }
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    Scene* _scene;
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
    // The pool this object is the root of a tree of, and its place there.
    ObjectPool* _pool = nullptr;
    size_t _poolSlot = 0;
};

}  // namespace engine
