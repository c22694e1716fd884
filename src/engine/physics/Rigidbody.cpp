#include "engine/physics/Rigidbody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

glm::vec3 Rigidbody::Velocity() const {
    if (!_body) return {_velocity, 0.0f};
    const b2Vec2& v = _body->GetLinearVelocity();
    return {v.x, v.y, 0.0f};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = {velocity.x, velocity.y};
    if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody::OnEnable() {
    _physics = &Physics::Current();
    const glm::vec3 position = transform().Position();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x, position.y);
    def.linearVelocity.Set(_velocity.x, _velocity.y);
    def.fixedRotation = true;
    // A sleeping body placed with SetTransform would never report its contacts.
    def.allowSleep = false;
    def.gravityScale = 0.0f;
    def.userData.pointer = Physics::Pack(gameObject().Id());
    _body = _physics->World().CreateBody(&def);
    _syncedPosition = {def.position.x, def.position.y};
    _poseKey = PoseKey();
    _physics->AddRigidbody(*this);
    AdoptColliders(transform());
}

void Rigidbody::OnDisable() {
    const b2Vec2 velocity = _body->GetLinearVelocity();
    _velocity = {velocity.x, velocity.y};
    // Shapes leave before the body, so their exits still name this body's object.
    std::vector<Collider*> shapes;
    shapes.swap(_colliders);
    for (Collider* collider : shapes) collider->Detach();
    _physics->World().DestroyBody(_body);
    _body = nullptr;
    _physics->RemoveRigidbody(*this);
    // Shapes that stay enabled move on to the next body up, or to a fixed body of their own.
    for (Collider* collider : shapes)
        if (collider->IsActiveAndEnabled() && !Physics::IsDying(collider->gameObject())) collider->Attach();
}

void Rigidbody::AdoptColliders(Transform& node) {
    for (const auto& component : node.gameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->_fixture && collider->_rigidbody != this &&
            collider->FindRigidbody() == this)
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
    if (target == _body->GetPosition()) return;  // turned or scaled, not moved
    _body->SetTransform(target, 0.0f);
    _syncedPosition = {target.x, target.y};
}

void Rigidbody::WriteBack() {
    const b2Vec2 position = _body->GetPosition();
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
