#include "engine/physics/ShapeWorld.h"

#include <cmath>
#include <utility>

#include <box2d/b2_collision.h>
#include <box2d/b2_common.h>

namespace engine {

namespace {

template <class Node>
void PushFront(Node*& head, Node& node) {
    node.Prev = nullptr;
    node.Next = head;
    if (head) head->Prev = &node;
    head = &node;
}

template <class Node>
void Unlink(Node*& head, Node& node) {
    if (node.Prev) node.Prev->Next = node.Next;
    if (node.Next) node.Next->Prev = node.Prev;
    if (head == &node) head = node.Next;
}

bool Involves(const WorldContact& contact, const WorldShape& shape) {
    return contact.A == &shape || contact.B == &shape;
}

}  // namespace

// --- Bodies and shapes ---

b2Transform ShapeWorld::Unturned(b2Vec2 position) {
    b2Transform transform;
    transform.Set(position, 0.0f);
    return transform;
}

WorldBody& ShapeWorld::CreateBody(bool moving, b2Vec2 position, b2Vec2 velocity, uintptr_t userData) {
    WorldBody& body = _bodyPool.Make();
    body.Transform = Unturned(position);
    body.Center = position;
    body.Center0 = position;
    body.Velocity = moving ? velocity : b2Vec2(0.0f, 0.0f);
    body.Moving = moving;
    body.UserData = userData;
    PushFront(_bodies, body);
    return body;
}

void ShapeWorld::DestroyBody(WorldBody& body) {
    for (WorldContact::Edge* edge = body.Contacts; edge;) {
        WorldContact& contact = *edge->Contact;
        edge = edge->Next;
        DestroyContact(contact);
    }
    for (WorldShape* shape = body.Shapes; shape;) {
        WorldShape& gone = *shape;
        shape = shape->Next;
        _broadPhase.DestroyProxy(gone.Proxy);
        _shapePool.Free(gone);
    }
    Unlink(_bodies, body);
    _bodyPool.Free(body);
}

WorldShape& ShapeWorld::NewShape(bool sensor, uint16_t category, uintptr_t userData) {
    WorldShape& shape = _shapePool.Make();
    shape.Sensor = sensor;
    shape.Category = category;
    shape.UserData = userData;
    return shape;
}

void ShapeWorld::AddShape(WorldBody& body, WorldShape& shape) {
    b2AABB box;
    shape.Base().ComputeAABB(&box, body.Transform, 0);
    shape.Proxy = _broadPhase.CreateProxy(box, &shape);
    shape.Body = &body;
    shape.Next = body.Shapes;
    body.Shapes = &shape;
    _newContacts = true;
}

void ShapeWorld::DestroyShape(WorldShape& shape) {
    WorldBody& body = *shape.Body;
    WorldShape** link = &body.Shapes;
    while (*link != &shape) link = &(*link)->Next;
    *link = shape.Next;
    for (WorldContact::Edge* edge = body.Contacts; edge;) {
        WorldContact& contact = *edge->Contact;
        edge = edge->Next;
        if (Involves(contact, shape)) DestroyContact(contact);
    }
    _broadPhase.DestroyProxy(shape.Proxy);
    _shapePool.Free(shape);
}

void ShapeWorld::SetPosition(WorldBody& body, b2Vec2 position) {
    body.Transform = Unturned(position);
    // The centre comes out of the transform, as a zero offset turned and added (so -0 reads +0).
    body.Center = b2Mul(body.Transform, b2Vec2(0.0f, 0.0f));
    body.Center0 = body.Center;
    for (WorldShape* shape = body.Shapes; shape; shape = shape->Next) {
        b2AABB box;
        shape->Base().ComputeAABB(&box, body.Transform, 0);
        _broadPhase.MoveProxy(shape->Proxy, box, b2Vec2(0.0f, 0.0f));
    }
    _newContacts = true;
}

void ShapeWorld::SetVelocity(WorldBody& body, b2Vec2 velocity) {
    if (body.Moving) body.Velocity = velocity;
}

void ShapeWorld::Refilter(WorldShape& shape) {
    for (WorldContact::Edge* edge = shape.Body->Contacts; edge; edge = edge->Next)
        if (Involves(*edge->Contact, shape)) edge->Contact->Refilter = true;
    _broadPhase.TouchProxy(shape.Proxy);
}

void ShapeWorld::SetCategory(WorldShape& shape, uint16_t category) {
    shape.Category = category;
    Refilter(shape);
}

// --- Stepping ---

void ShapeWorld::Step(float dt) {
    if (_newContacts) {
        FindNewContacts();
        _newContacts = false;
    }
    // Touching is judged where the shapes stand before they move.
    Collide();
    for (WorldBody* body = _bodies; body; body = body->Next) {
        if (!body->Moving) continue;
        Integrate(*body, dt);
        MoveProxies(*body, Unturned(body->Center0));
    }
    FindNewContacts();
}

void ShapeWorld::Integrate(WorldBody& body, float dt) {
    body.Center0 = body.Center;
    // Box2D adds the step's (zero) gravity and force here: the sum turns a -0 velocity into +0.
    b2Vec2 velocity(body.Velocity.x + 0.0f, body.Velocity.y + 0.0f);
    const b2Vec2 translation = dt * velocity;
    const float squared = b2Dot(translation, translation);
    if (squared > b2_maxTranslationSquared) velocity *= b2_maxTranslation / std::sqrt(squared);
    body.Center += dt * velocity;
    body.Velocity = velocity;
    body.Transform.p = body.Center - b2Mul(body.Transform.q, b2Vec2(0.0f, 0.0f));
}

// A moved body's boxes cover where it was and where it is, stretched ahead of its motion.
void ShapeWorld::MoveProxies(const WorldBody& body, const b2Transform& from) {
    for (WorldShape* shape = body.Shapes; shape; shape = shape->Next) {
        b2AABB before;
        b2AABB after;
        shape->Base().ComputeAABB(&before, from, 0);
        shape->Base().ComputeAABB(&after, body.Transform, 0);
        b2AABB swept;
        swept.Combine(before, after);
        _broadPhase.MoveProxy(shape->Proxy, swept, after.GetCenter() - before.GetCenter());
    }
}

// --- Contacts ---

void ShapeWorld::FindNewContacts() {
    PairAdapter adapter{*this};
    _broadPhase.UpdatePairs(&adapter);
}

void ShapeWorld::AddPair(WorldShape& a, WorldShape& b) {
    // Only pairs that can report: a sensor on one side, a moving body on one side.
    if (!a.Sensor && !b.Sensor) return;
    if (a.Body == b.Body || (!a.Body->Moving && !b.Body->Moving)) return;
    if (!_listener.ShouldCollide(a, b) || Exists(a, b)) return;
    // Box2D keeps the polygon first in a polygon-and-circle pair.
    WorldShape* first = &a;
    WorldShape* second = &b;
    if (std::holds_alternative<b2CircleShape>(a.Outline) && std::holds_alternative<b2PolygonShape>(b.Outline))
        std::swap(first, second);
    WorldContact& contact = _contactPool.Make();
    contact.A = first;
    contact.B = second;
    PushFront(_contacts, contact);
    contact.NodeA = {second->Body, &contact, nullptr, nullptr};
    PushFront(first->Body->Contacts, contact.NodeA);
    contact.NodeB = {first->Body, &contact, nullptr, nullptr};
    PushFront(second->Body->Contacts, contact.NodeB);
}

bool ShapeWorld::Exists(const WorldShape& a, const WorldShape& b) {
    for (const WorldContact::Edge* edge = b.Body->Contacts; edge; edge = edge->Next) {
        if (edge->Other != a.Body) continue;
        const WorldContact& contact = *edge->Contact;
        if ((contact.A == &a && contact.B == &b) || (contact.A == &b && contact.B == &a)) return true;
    }
    return false;
}

void ShapeWorld::DestroyContact(WorldContact& contact) {
    if (contact.Touching) _listener.TouchChanged(contact, false);
    Unlink(_contacts, contact);
    Unlink(contact.A->Body->Contacts, contact.NodeA);
    Unlink(contact.B->Body->Contacts, contact.NodeB);
    _contactPool.Free(contact);
}

void ShapeWorld::Collide() {
    for (WorldContact* contact = _contacts; contact;) {
        WorldContact& current = *contact;
        contact = contact->Next;
        if (current.Refilter) {
            if (!_listener.ShouldCollide(*current.A, *current.B)) {
                DestroyContact(current);
                continue;
            }
            current.Refilter = false;
        }
        if (!_broadPhase.TestOverlap(current.A->Proxy, current.B->Proxy)) {
            DestroyContact(current);
            continue;
        }
        UpdateTouching(current);
    }
}

void ShapeWorld::UpdateTouching(WorldContact& contact) {
    const bool touching = b2TestOverlap(&contact.A->Base(), 0, &contact.B->Base(), 0,
                                        contact.A->Body->Transform, contact.B->Body->Transform);
    if (touching == contact.Touching) return;
    contact.Touching = touching;
    _listener.TouchChanged(contact, touching);
}

}  // namespace engine
