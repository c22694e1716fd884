#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeWorld.h"

namespace engine {

// Room for its shapes from the start: a body woken later (a recycled shot) allocates nothing.
Rigidbody::Rigidbody() {
    _colliders.reserve(USUAL_COLLIDERS);
}

glm::vec3 Rigidbody::Velocity() const {
    if (!_body) return {_velocity, 0.0f};
    const b2Vec2& v = _body->Velocity;
    return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = {velocity.x, velocity.y};
    if (_body) ShapeWorld::SetVelocity(*_body, {velocity.x, velocity.y});
}

void Rigidbody::OnEnable() {
    _physics = &Physics::Current();
    const glm::vec3 position = transform().Position();
    _body = &_physics->World().CreateBody(true, {position.x, position.y}, {_velocity.x, _velocity.y},
                                          Physics::Pack(gameObject().Id()));
    _syncedPosition = {position.x, position.y};
    _poseKey = PoseKey();
    _physics->AddRigidbody(*this);
    AdoptColliders(transform());
}

void Rigidbody::OnDisable() {
    const b2Vec2 velocity = _body->Velocity;
    _velocity = {velocity.x, velocity.y};
    // Shapes leave before the body, so their exits still name this body's object; each takes itself
    // off _colliders. The ones that stay enabled move on to the next body up, or to a fixed body of
    // their own.
    while (!_colliders.empty()) {
        Collider* collider = _colliders.front();
        collider->Detach();
        if (collider->IsActiveAndEnabled() && !Physics::IsDying(collider->gameObject()))
            _staying.push_back(collider);
    }
    _physics->World().DestroyBody(*_body);
    _body = nullptr;
    _physics->RemoveRigidbody(*this);
    for (Collider* collider : _staying) collider->Attach();
    _staying.clear();
}

void Rigidbody::AdoptColliders(Transform& node) {
    for (const auto& component : node.gameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->_shape && collider->_rigidbody != this && collider->FindRigidbody() == this)
            collider->Reattach();
    }
    for (Transform* child : node.Children())
        if (child->gameObject().ActiveInHierarchy()) AdoptColliders(*child);
}

void Rigidbody::PushPose() {
    const uint32_t key = PoseKey();
    if (key == _poseKey) return;
    _poseKey = key;
    const glm::vec3 position = transform().Position();
    const b2Vec2 target(position.x, position.y);
    if (target == _body->Transform.p) return;  // turned or scaled, not moved
    _physics->World().SetPosition(*_body, target);
    _syncedPosition = {target.x, target.y};
}

void Rigidbody::WriteBack() {
    const b2Vec2 position = _body->Transform.p;
    if (position.x == _syncedPosition.x && position.y == _syncedPosition.y) return;
    _syncedPosition = {position.x, position.y};
    Transform& t = transform();
    const uint32_t before = t.Version();
    t.SetPosition({position.x, position.y, t.Position().z});
    _writeBumps += t.Version() - before;
}

uint32_t Rigidbody::PoseKey() const {
    return Physics::ChainVersion(transform()) - _writeBumps;
}

}  // namespace engine
