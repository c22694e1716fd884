#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().GetScene() : Engine::Current().Scenes().ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object, float delay) {
    Engine::Current().GetLifecycle().RequestDestroy(object, delay);
}

void GameObject::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        // A transform can't leave its object; destroy the object instead.
        Destroy(component.gameObject(), delay);
        return;
    }
    Engine::Current().GetLifecycle().RequestDestroy(component, delay);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Engine::Current().Scenes().MakePersistent(object.transform().Root().gameObject());
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    HierarchyActiveChanged(wasActive);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (isActive == wasActive) return;
    Lifecycle& lifecycle = Engine::Current().GetLifecycle();
    if (isActive)
        lifecycle.Activate(*this);
    else
        lifecycle.Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._gameObject = this;
    _components.push_back(std::move(component));
    Engine::Current().GetLifecycle().Register(ref);
}

}  // namespace engine
