#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A set of scene objects. The scene owns its objects; the hierarchy only links them, so reparenting
// never moves ownership.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }

    GameObject& CreateObject(std::string name, Transform* parent);

private:
    friend class Transform;
    friend class Lifecycle;
    friend class ObjectPool;
    friend class SceneManager;

    // Moves `root` and its descendants into `target`'s ownership.
    void MoveTree(GameObject& root, Scene& target);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);

    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;  // root sibling order
};

}  // namespace engine
