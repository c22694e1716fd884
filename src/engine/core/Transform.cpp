/*
 * Stores placement relative to the parent and works out world placement from it on demand. Setters
 * change a local value and call Changed, which marks the subtree stale; the next read of the
 * matrix or rotation refreshes it through UpdateWorld, stale ancestors first. World setters
 * convert to local values through the parent. Hierarchy edits keep a linked transform in exactly
 * one sibling list, its parent's children or its scene's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Brings an angle into [0, 360): -450 leaves -90 after fmod and becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative can round to exactly 360
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Changed();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Changed();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Changed();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

void Transform::Changed() {
    // Only this transform's version moves; descendants are marked stale but keep theirs.
    ++_version;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // The inverse needs no check of its own: it is only cleared after the world matrix is fresh,
    // so a stale world means a stale inverse.
    if (_worldDirty) return;
    _worldDirty = true;
    _inverseDirty = true;
    for (Transform* child : _children) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    // Scale applies first, then rotation, then translation: with scale 2 and position (5, 0, 0),
    // the point (1, 0, 0) goes to (7, 0, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    _world = _parent ? _parent->LocalToWorldMatrix() * local : local;
    // Built from rotations alone, so scale in the matrix cannot distort it.
    _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    _worldDirty = false;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    // Under a parent turned 90 degrees about y, a world turn of 120 about y is stored as 30.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}
glm::vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = Euler(eulerDegrees);
    // A delta on the right turns about the transform's own axes, one on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}
void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    // The axis may have any length except zero.
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}
void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    // In Self space the delta is rotated but not scaled, so its length is in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    if (_inverseDirty) {
        // Needs an invertible matrix, so no scale up the chain may be 0 on an axis.
        _worldInverse = glm::inverse(LocalToWorldMatrix());
        _inverseDirty = false;
    }
    return glm::vec3(_worldInverse * glm::vec4(world, 1.0f));
}

std::atomic<uint32_t> Transform::_reparentings{0};

void Transform::DetachFromParent() {
    _reparentings.fetch_add(1, std::memory_order_relaxed);
    auto& siblings = _parent ? _parent->_children : gameObject().GetScene()._roots;
    // The transform must be in the list, as erasing the end iterator is undefined. Afterwards it
    // is in none, and the caller has to link it and call Changed.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Refuse cycles: a transform can't become a child of its own descendant.
    if (parent && parent->IsChildOf(*this)) return;
    // These three depend on the old parent chain and must be read before detaching.
    const bool wasActive = gameObject().ActiveInHierarchy();
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    DetachFromParent();
    if (parent && &parent->gameObject().GetScene() != &gameObject().GetScene())
        gameObject().GetScene().MoveTree(gameObject(), parent->gameObject().GetScene());
    _parent = parent;
    (parent ? parent->_children : gameObject().GetScene()._roots).push_back(this);
    // Keeps position and rotation but not size: under a parent of scale 2 the child doubles. At
    // world x 5, below an unturned, unscaled parent at x 2, local x becomes 3.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
    }
    // Without the setters above, nothing else has marked the subtree stale.
    Changed();
    gameObject().HierarchyActiveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : gameObject().GetScene()._roots;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : gameObject().GetScene()._roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int count = static_cast<int>(siblings.size());
    // The index counts the list without this transform: moving A to 1 in A, B, C gives B, A, C.
    // Out of range means last, which SetAsLastSibling uses with -1.
    index = (index < 0 || index > count) ? count : index;
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(const std::string& childName) const {
    const size_t slash = childName.find('/');
    const std::string head = childName.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject().Name() != head) continue;
        if (slash == std::string::npos) return child;
        // When this child lacks the rest of the path, later siblings of the same name are still
        // tried.
        if (Transform* found = child->Find(childName.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // Too short to give a direction, and normalizing it could divide by zero.
    if (glm::length(forward) < 1e-6f) return glm::identity<glm::quat>();
    const glm::vec3 f = glm::normalize(forward);
    // Parallel forward and up have no defined roll: fall back to the shortest turn from +z.
    if (glm::length(glm::cross(f, up)) < 1e-6f) return glm::rotation(glm::vec3(0, 0, 1), f);
    return glm::quatLookAtLH(f, glm::normalize(up));
}

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y: q = qy * qx * qz
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    float y, x, z;
    // Undoes the order used in Euler. Here x comes out within 90 degrees of zero, so angles may
    // read back differently: (100, 0, 0) returns as about (80, 180, 180), the same rotation.
    glm::extractEulerAngleYXZ(glm::toMat4(q), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
