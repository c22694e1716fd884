#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

// Placement of a scene object and its place in the hierarchy. Units are scene units, angles are
// degrees, the frame is left-handed (+x right, +y up, +z forward), as on the playfield.
class Transform final : public Component {
public:
    // Local placement, relative to the parent.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    // Degrees, applied z first, then x, then y; each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
    void SetPosition(const glm::vec3& p);
    const glm::quat& Rotation() const {
        if (_worldDirty) UpdateWorld();
        return _worldRotation;
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // Cached: recomputed only after this transform or an ancestor changed.
    const glm::mat4& LocalToWorldMatrix() const {
        if (_worldDirty) UpdateWorld();
        return _world;
    }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    // Hierarchy. Children are kept in sibling order.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    Transform* Find(const std::string& childName) const;  // direct children; "a/b" walks down
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Bumped on every change to this transform's own placement; physics uses it to tell when
    // game code moved a body.
    uint32_t Version() const { return _version; }
    // Bumped whenever any transform changes parent; a cached look up the parents stays good while
    // it holds.
    static uint32_t Reparentings() { return _reparentings.load(std::memory_order_relaxed); }

    // The engine's standard left-handed look rotation.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectPool;
    friend class Scene;
    friend class SceneManager;
    void DetachFromParent();
    // A change of this transform's own placement or parent.
    void Changed();
    // The world placement of this transform and its subtree must be worked out again. A dirty
    // transform's descendants are all dirty, so marking stops at the first dirty one.
    void MarkWorldDirty();
    void UpdateWorld() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint32_t _version = 0;
    static std::atomic<uint32_t> _reparentings;
    // The world placement as last worked out, and its inverse (worked out on demand).
    mutable glm::mat4 _world{1.0f};
    mutable glm::mat4 _worldInverse{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _worldDirty = true;
    mutable bool _inverseDirty = true;
};

}  // namespace engine
