#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The layer index rides in the category field; Physics' contact filter reads it.
b2Filter LayerFilter(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(std::clamp(layer, 0, Layers::COUNT - 1));
    filter.maskBits = 0xFFFF;
    filter.groupIndex = 0;
    return filter;
}

// Refreshes the body's broad-phase boxes at once, so new overlaps count from the coming step.
void Resync(b2Body& body, b2Vec2 position) {
    body.SetTransform(position, 0.0f);
}

}  // namespace

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // A fresh fixture keeps enter/exit paired: the old one's overlaps end as what they were.
    if (_fixture) Reattach();
}

void Collider::SetOffset(const glm::vec3& offset) {
    _offset = offset;
    ShapeChanged();
}

b2Fixture* Collider::AddFixture(b2Body& body, b2FixtureDef& def, const b2Shape& shape) {
    def.shape = &shape;
    return body.CreateFixture(&def);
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
    b2Body* body;
    glm::vec3 origin;
    if (_rigidbody) {
        body = _rigidbody->_body;
        origin = _rigidbody->transform().Position();
        _rigidbody->_colliders.push_back(this);
    } else {
        origin = transform().Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(origin.x, origin.y);
        // No owner id: only the collider's own object hears of its contacts.
        _ownBody = body = _physics->World().CreateBody(&def);
    }
    _layer = gameObject().Layer();
    b2FixtureDef def;
    def.isSensor = _isTrigger;
    // Massless shapes keep the body's origin at its centre; velocities are set directly anyway.
    def.density = 0.0f;
    def.friction = 0.0f;
    def.filter = LayerFilter(_layer);
    def.userData.pointer = Physics::Pack(Id());
    _fixture = CreateFixture(*body, def, PlacementFrom(origin));
    _poseKey = PoseKey();
    _shapeDirty = false;
    _physics->AddCollider(*this);
}

void Collider::Detach() {
    if (!_fixture) return;
    // Ends the fixture's touching contacts now; the contact listener queues the exits.
    _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    if (_ownBody) {
        _physics->World().DestroyBody(_ownBody);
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
        // Reparented under another body (or away from its own).
        if (FindRigidbody() != _rigidbody) {
            _physics->RequestReattach(*this);
            return;
        }
        _shapeDirty = false;
        Reshape();
    }
    if (gameObject().Layer() != _layer) {
        _layer = gameObject().Layer();
        _fixture->SetFilterData(LayerFilter(_layer));
        Resync(*_fixture->GetBody(), _fixture->GetBody()->GetPosition());
    }
}

void Collider::Reshape() {
    b2Body& body = *_fixture->GetBody();
    const glm::vec3 origin = (_rigidbody ? _rigidbody->transform() : transform()).Position();
    const b2Vec2 position = _ownBody ? b2Vec2(origin.x, origin.y) : body.GetPosition();
    const bool moved = _ownBody && !(position == body.GetPosition());
    if (UpdateShape(*_fixture->GetShape(), PlacementFrom(origin)) || moved) Resync(body, position);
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
