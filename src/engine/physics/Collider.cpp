#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeWorld.h"

namespace engine {

namespace {

// The layer index is the shape's category; Physics' contact filter reads it.
uint16_t LayerCategory(int layer) {
    return static_cast<uint16_t>(std::clamp(layer, 0, Layers::COUNT - 1));
}

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // A fresh shape keeps enter/exit paired: the old one's overlaps end as what they were.
    if (_shape) Reattach();
}

void Collider::SetOffset(const glm::vec3& offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider::OnEnable() {
    _physics = &Physics::Current();
    Attach();
}

void Collider::OnDisable() {
    Detach();
}

void Collider::OnDestroy() {
    if (_physics) _physics->DeliverExitsOf(*this);
}

void Collider::Attach() {
    _rigidbody = FindRigidbody();
    _reparentings = Transform::Reparentings();
    ShapeWorld& world = _physics->World();
    WorldBody* body;
    glm::vec3 origin;
    if (_rigidbody) {
        body = _rigidbody->_body;
        origin = _rigidbody->transform().Position();
        _rigidbody->_colliders.push_back(this);
    } else {
        origin = transform().Position();
        // No owner id: only the collider's own object hears of its contacts.
        _ownBody = body = &world.CreateBody(false, {origin.x, origin.y}, {0.0f, 0.0f}, 0);
    }
    _layer = gameObject().Layer();
    _shape = &world.NewShape(_isTrigger, LayerCategory(_layer), Physics::Pack(Id()));
    WriteOutline(*_shape, PlacementFrom(origin));
    world.AddShape(*body, *_shape);
    _poseKey = PoseKey();
    _shapeDirty = false;
    _physics->AddCollider(*this);
}

void Collider::Detach() {
    if (!_shape) return;
    // Ends the shape's touching contacts now; the contact listener queues the exits.
    ShapeWorld& world = _physics->World();
    world.DestroyShape(*_shape);
    _shape = nullptr;
    if (_ownBody) {
        world.DestroyBody(*_ownBody);
        _ownBody = nullptr;
    }
    if (_rigidbody) {
        std::erase(_rigidbody->_colliders, this);
        _rigidbody = nullptr;
    }
    _physics->RemoveCollider(*this);
}

void Collider::Reattach() {
    Detach();
    Attach();
}

void Collider::Sync() {
    const uint32_t key = PoseKey();
    if (key != _poseKey || _shapeDirty) {
        _poseKey = key;
        // Reparented under another body (or away from its own). Bodies that come or go reattach
        // their colliders themselves, so only a change of parents anywhere calls for the walk.
        if (Transform::Reparentings() != _reparentings) {
            _reparentings = Transform::Reparentings();
            if (FindRigidbody() != _rigidbody) {
                _physics->RequestReattach(*this);
                return;
            }
        }
        _shapeDirty = false;
        Reshape();
    }
    if (gameObject().Layer() != _layer) {
        _layer = gameObject().Layer();
        ShapeWorld& world = _physics->World();
        world.SetCategory(*_shape, LayerCategory(_layer));
        // Refreshes the body's broad-phase boxes at once, so new overlaps count from the coming step.
        world.SetPosition(*_shape->Body, _shape->Body->Transform.p);
    }
}

void Collider::Reshape() {
    WorldBody& body = *_shape->Body;
    const glm::vec3 origin = (_rigidbody ? _rigidbody->transform() : transform()).Position();
    const b2Vec2 position = _ownBody ? b2Vec2(origin.x, origin.y) : body.Transform.p;
    const bool moved = _ownBody && !(position == body.Transform.p);
    if (WriteOutline(*_shape, PlacementFrom(origin)) || moved) _physics->World().SetPosition(body, position);
}

Rigidbody* Collider::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->HasBody()) return body;
    return nullptr;
}

Collider::Placement Collider::PlacementFrom(const glm::vec3& bodyOrigin) const {
    const glm::mat4 world = transform().LocalToWorldMatrix();
    const glm::vec3 center(world * glm::vec4(_offset, 1.0f));
    const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2])));
    return {glm::vec2(center - bodyOrigin), std::atan2(world[0][1], world[0][0]), scale};
}

uint32_t Collider::PoseKey() const {
    return Physics::ChainVersion(transform()) - (_rigidbody ? _rigidbody->_writeBumps : 0u);
}

}  // namespace engine
