/*
 * Builds scene objects, attaches their components and turns changes of active state into lifecycle
 * calls. Creation goes through a scene and destruction through the lifecycle's requests. An object
 * counts as active only if it and all its ancestors are, so changes are judged by comparing that
 * combined state before and after.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The transform is wired up by hand, its own `_transform` pointing to itself, and unlike
// components added through `Attach` it is not registered with the lifecycle here.
GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_transform = transform.get();
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    if (_pool) _pool->Forget(_poolSlot);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    // A parent decides the scene, even when another scene is the active one.
    Scene& scene = parent ? parent->gameObject().GetScene() : SceneManager::Current().ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object, float delay) {
    Lifecycle::Current().RequestDestroy(object, delay);
}

void GameObject::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        // A transform can't leave its object; destroy the object instead.
        Destroy(component.gameObject(), delay);
        return;
    }
    Lifecycle::Current().RequestDestroy(component, delay);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // The whole tree is kept: a child passed in stands for its root.
    SceneManager::Current().MakePersistent(object.transform().Root().gameObject());
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Must be read before the flag changes. Under an inactive parent the state is false both
    // before and after, so no activation follows.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    HierarchyActiveChanged(wasActive);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (isActive == wasActive) return;
    Lifecycle& lifecycle = Lifecycle::Current();
    if (isActive)
        lifecycle.Activate(*this);
    else
        lifecycle.Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Both back pointers are set before `Register`, since the lifecycle may reach the object
    // through the component. `ref` stays valid because moving the `unique_ptr` does not move the
    // component.
    ref._gameObject = this;
    ref._transform = _transform;
    _components.push_back(std::move(component));
    Lifecycle::Current().Register(ref);
}

}  // namespace engine
