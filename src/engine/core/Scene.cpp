/*
 * Creates the objects a scene owns and hands whole subtrees over to another scene, leaving the
 * root lists to whoever asked for the move.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    _roots.push_back(&ref.transform());
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it =
        std::find_if(_objects.begin(), _objects.end(), [&](const auto& p) { return p.get() == &object; });
    // The last pointer fills the gap, so storage order is not creation order. The object must
    // belong to this scene.
    std::unique_ptr<GameObject> owned = std::move(*it);
    *it = std::move(_objects.back());
    _objects.pop_back();
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
}

void Scene::MoveTree(GameObject& root, Scene& target) {
    // Parent and child links stay untouched, so the list can be walked while its members change
    // owner.
    for (Transform* child : root.transform().Children()) MoveTree(child->gameObject(), target);
    target.Adopt(Release(root));
}

}  // namespace engine
