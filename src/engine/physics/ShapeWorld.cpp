#include "engine/physics/ShapeWorld.h"

#include <algorithm>
#include <bit>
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

// Leaves the node's own Prev and Next as they were; PushFront rewrites them if the node is linked
// again.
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

ShapeWorld::ShapeWorld(Listener& listener, size_t shapes) : _listener(listener), _shapeRoom(shapes) {
    _moveBuffer.reserve(shapes);
    _directPairs.reserve(DIRECT_LIMIT);
    _bodyPool.Reserve(shapes);
    _shapePool.Reserve(shapes);
    _contactPool.Reserve(shapes);
}

// --- Bodies and shapes ---

b2Transform ShapeWorld::Unturned(b2Vec2 position) {
    b2Transform transform;
    transform.Set(position, 0.0f);
    return transform;
}

// The body takes no part in the tree until AddShape gives it a shape. A fixed body stores a zero
// velocity whatever was passed.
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
    // Contacts go before shapes, because DestroyContact reaches both bodies through the contact's
    // shapes. The next edge is read first: the edge lives inside the contact being freed.
    for (WorldContact::Edge* edge = body.Contacts; edge;) {
        WorldContact& contact = *edge->Contact;
        edge = edge->Next;
        DestroyContact(contact);
    }
    for (WorldShape* shape = body.Shapes; shape;) {
        WorldShape& gone = *shape;
        shape = shape->Next;
        // Still needs the shape's proxy and category, so it comes before the free.
        DestroyProxy(gone);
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

// The outline must be set by now, since the tree box is computed from it. The flag makes the next
// Step search before it tests contacts, so a new shape can report in that same step.
void ShapeWorld::AddShape(WorldBody& body, WorldShape& shape) {
    b2AABB box;
    Bounds(shape, body.Transform, box);
    CreateProxy(shape, box);
    shape.Body = &body;
    shape.Next = body.Shapes;
    body.Shapes = &shape;
    _newContacts = true;
}

void ShapeWorld::DestroyShape(WorldShape& shape) {
    WorldBody& body = *shape.Body;
    // Walks the links themselves, so removing the first shape needs no special case. There is no
    // end test: the shape must be on this body's list.
    WorldShape** link = &body.Shapes;
    while (*link != &shape) link = &(*link)->Next;
    *link = shape.Next;
    for (WorldContact::Edge* edge = body.Contacts; edge;) {
        WorldContact& contact = *edge->Contact;
        edge = edge->Next;
        if (Involves(contact, shape)) DestroyContact(contact);
    }
    DestroyProxy(shape);
    _shapePool.Free(shape);
}

void ShapeWorld::SetPosition(WorldBody& body, b2Vec2 position) {
    body.Transform = Unturned(position);
    // The centre comes out of the transform, as a zero offset turned and added (so -0 reads +0).
    body.Center = b2Mul(body.Transform, b2Vec2(0.0f, 0.0f));
    body.Center0 = body.Center;
    for (WorldShape* shape = body.Shapes; shape; shape = shape->Next) {
        b2AABB box;
        Bounds(*shape, body.Transform, box);
        // A zero displacement keeps the tree from stretching the box ahead, since a placement is
        // not a motion to extrapolate.
        MoveProxy(*shape, box, b2Vec2(0.0f, 0.0f));
    }
    _newContacts = true;
}

void ShapeWorld::SetVelocity(WorldBody& body, b2Vec2 velocity) {
    if (body.Moving) body.Velocity = velocity;
}

// Existing contacts are only flagged, and Collide asks the listener about them. Queuing the proxy
// lets pairs that were refused before be found. It may be queued twice without harm, as Exists
// turns down a pair already made.
void ShapeWorld::Refilter(WorldShape& shape) {
    for (WorldContact::Edge* edge = shape.Body->Contacts; edge; edge = edge->Next)
        if (Involves(*edge->Contact, shape)) edge->Contact->Refilter = true;
    _moveBuffer.push_back(shape.Proxy);
}

void ShapeWorld::SetCategory(WorldShape& shape, uint16_t category) {
    // Has to run before the assignment, because it finds the list through the old category.
    UnlistFromCategory(shape);
    shape.Category = category;
    ListInCategory(shape);
    Refilter(shape);
}

// --- The tree ---

void ShapeWorld::CreateProxy(WorldShape& shape, const b2AABB& box) {
    shape.Proxy = _tree.CreateProxy(box, &shape);
    shape.Fat = _tree.GetFatAABB(shape.Proxy);
    _moveBuffer.push_back(shape.Proxy);
    ListInCategory(shape);
}

void ShapeWorld::DestroyProxy(WorldShape& shape) {
    // Entries are blanked rather than erased, which keeps the order of the others. One left behind
    // would name a node the tree can hand to another shape.
    for (int32& moved : _moveBuffer)
        if (moved == shape.Proxy) moved = NO_PROXY;
    _tree.DestroyProxy(shape.Proxy);
    UnlistFromCategory(shape);
}

void ShapeWorld::MoveProxy(WorldShape& shape, const b2AABB& box, b2Vec2 displacement) {
    if (StillFits(shape.Fat, box, displacement) || !_tree.MoveProxy(shape.Proxy, box, displacement)) return;
    shape.Fat = _tree.GetFatAABB(shape.Proxy);
    _moveBuffer.push_back(shape.Proxy);
}

// b2DynamicTree::MoveProxy's own test, step for step, made before the call into the library: most
// steps a shot's box still fits the fat box it has, and the tree is left as it is.
bool ShapeWorld::StillFits(const b2AABB& fat, const b2AABB& box, b2Vec2 displacement) {
    if (!fat.Contains(box)) return false;
    const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
    b2AABB wanted;
    wanted.lowerBound = box.lowerBound - r;
    wanted.upperBound = box.upperBound + r;
    const b2Vec2 d = b2_aabbMultiplier * displacement;
    if (d.x < 0.0f)
        wanted.lowerBound.x += d.x;
    else
        wanted.upperBound.x += d.x;
    if (d.y < 0.0f)
        wanted.lowerBound.y += d.y;
    else
        wanted.upperBound.y += d.y;
    // A fat box grown far beyond what the shape needs now is rebuilt.
    b2AABB huge;
    huge.lowerBound = wanted.lowerBound - 4.0f * r;
    huge.upperBound = wanted.upperBound + 4.0f * r;
    return huge.Contains(fat);
}

void ShapeWorld::ListInCategory(WorldShape& shape) {
    auto& list = _byCategory[shape.Category];
    if (list.capacity() == 0) list.reserve(_shapeRoom);
    shape.CategorySlot = list.size();
    list.push_back(&shape);
    _occupied |= 1u << shape.Category;
}

void ShapeWorld::UnlistFromCategory(WorldShape& shape) {
    auto& list = _byCategory[shape.Category];
    // The last shape fills the gap: removing P from P, Q, R leaves R, Q, with R's slot now 0. List
    // order may change freely because FindPairsDirectly never settles the order of two new pairs.
    // A shape that is itself last is just popped.
    WorldShape* last = list.back();
    list[shape.CategorySlot] = last;
    last->CategorySlot = shape.CategorySlot;
    list.pop_back();
    if (list.empty()) _occupied &= ~(1u << shape.Category);
}

// --- Stepping ---

void ShapeWorld::Step(float dt) {
    // Pairs from added shapes or placed bodies must exist before Collide, or their first test
    // would slip to the following step.
    if (_newContacts) {
        FindNewContacts();
        _newContacts = false;
    }
    // Touching is judged where the shapes stand before they move.
    Collide();
    for (WorldBody* body = _bodies; body; body = body->Next) {
        if (!body->Moving) continue;
        Integrate(*body, dt);
        // Integrate has just saved the old centre in Center0, so this must follow it.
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
    // Caps the distance covered in one step: a translation twice b2_maxTranslation halves the
    // velocity. The capped value is stored below, so the body stays slowed in later steps.
    if (squared > b2_maxTranslationSquared) velocity *= b2_maxTranslation / std::sqrt(squared);
    body.Center += dt * velocity;
    body.Velocity = velocity;
    body.Transform.p = body.Center - b2Mul(body.Transform.q, b2Vec2(0.0f, 0.0f));
}

// A disc's box as b2CircleShape::ComputeAABB makes it, without the virtual call.
void ShapeWorld::Bounds(const WorldShape& shape, const b2Transform& transform, b2AABB& box) {
    const auto* disc = std::get_if<b2CircleShape>(&shape.Outline);
    if (!disc) {
        shape.Base().ComputeAABB(&box, transform, 0);
        return;
    }
    const b2Vec2 p = transform.p + b2Mul(transform.q, disc->m_p);
    box.lowerBound.Set(p.x - disc->m_radius, p.y - disc->m_radius);
    box.upperBound.Set(p.x + disc->m_radius, p.y + disc->m_radius);
}

// A moved body's boxes cover where it was and where it is, stretched ahead of its motion.
void ShapeWorld::MoveProxies(const WorldBody& body, const b2Transform& from) {
    for (WorldShape* shape = body.Shapes; shape; shape = shape->Next) {
        b2AABB before;
        b2AABB after;
        Bounds(*shape, from, before);
        Bounds(*shape, body.Transform, after);
        b2AABB swept;
        swept.Combine(before, after);
        MoveProxy(*shape, swept, after.GetCenter() - before.GetCenter());
    }
}

// --- Contacts ---

bool ShapeWorld::Overlap(const WorldShape& a, const WorldShape& b) {
    const auto* discA = std::get_if<b2CircleShape>(&a.Outline);
    const auto* discB = std::get_if<b2CircleShape>(&b.Outline);
    if (!discA || !discB)
        return b2TestOverlap(&a.Base(), 0, &b.Base(), 0, a.Body->Transform, b.Body->Transform);
    // What b2TestOverlap works out for two discs, step for step: the centres' distance less both
    // radii, against its tolerance.
    const b2Vec2 apart = b2Mul(a.Body->Transform, discA->m_p) - b2Mul(b.Body->Transform, discB->m_p);
    const float distance = apart.Length();
    // Coinciding centres overlap whatever the radii. Otherwise the gap decides: discs of radius 2
    // and 3 with centres 5 apart leave 0 and touch, while 5.5 apart leaves 0.5 and they do not.
    return distance < b2_epsilon ||
           b2Max(0.0f, distance - discA->m_radius - discB->m_radius) < 10.0f * b2_epsilon;
}

// Every box that moved since the last search meets the boxes it now overlaps. While the search
// runs, the boxes that moved keep their mark: of two moved boxes, the one with the higher id
// makes the pair.
void ShapeWorld::FindNewContacts() {
    for (size_t i = 0; i < _moveBuffer.size(); ++i)
        if (_moveBuffer[i] != NO_PROXY) FindPairsOf(_moveBuffer[i]);
    for (const int32 moved : _moveBuffer)
        if (moved != NO_PROXY) _tree.ClearMoved(moved);
    _moveBuffer.clear();
}

void ShapeWorld::FindPairsOf(int32 moved) {
    // A false return has added no contact, so the tree walk can start afresh without repeating a
    // pair.
    if (FindPairsDirectly(moved, Shape(_tree, moved))) return;
    PairWalk walk{*this, moved};
    _tree.Query(&walk, _tree.GetFatAABB(moved));
}

// False when the shape meets too many others to test, or two or more new pairs came out.
bool ShapeWorld::FindPairsDirectly(int32 moved, const WorldShape& shape) {
    // Only the categories that hold shapes are walked: a game names a few of the 32.
    const uint32_t meets = _listener.Meets(shape.Category) & _occupied;
    size_t candidates = 0;
    // Each round clears the lowest set bit: 0b1010 visits category 1, then 3. Eight candidates are
    // still tested directly, nine go to the tree.
    for (uint32_t left = meets; left != 0; left &= left - 1)
        candidates += _byCategory[static_cast<size_t>(std::countr_zero(left))].size();
    if (candidates > DIRECT_LIMIT) return false;
    _directPairs.clear();
    const b2AABB& box = shape.Fat;
    for (uint32_t left = meets; left != 0; left &= left - 1) {
        for (WorldShape* other : _byCategory[static_cast<size_t>(std::countr_zero(left))]) {
            const int32 proxy = other->Proxy;
            // With 3 and 7 both marked as moved, 3 passes over 7, and 7 makes the pair in its own
            // turn.
            if (proxy == moved || (_tree.WasMoved(proxy) && proxy > moved)) continue;
            if (!b2TestOverlap(box, other->Fat)) continue;
            // Same order as OfferPair uses, so Meet reads the same listener row on either path.
            const bool first = proxy < moved;
            if (!WouldPair(first ? *other : shape, first ? shape : *other)) continue;
            // Pairs are only collected up to here, which is what makes giving up at the second one
            // possible.
            if (!_directPairs.empty()) return false;
            _directPairs.push_back(other);
        }
    }
    for (WorldShape* other : _directPairs) OfferPair(moved, other->Proxy);
    return true;
}

// The pair as the tree would hand it over: the lower id first.
void ShapeWorld::OfferPair(int32 moved, int32 other) {
    if (other == moved || (_tree.WasMoved(other) && other > moved)) return;
    AddPair(Shape(_tree, std::min(moved, other)), Shape(_tree, std::max(moved, other)));
}

// Only pairs that can report: a sensor on one side, a moving body on one side, categories that
// meet, and no contact yet.
bool ShapeWorld::WouldPair(const WorldShape& a, const WorldShape& b) const {
    // Cheap tests come first; Exists, which walks a contact list, comes last.
    if (!a.Sensor && !b.Sensor) return false;
    if (a.Body == b.Body || (!a.Body->Moving && !b.Body->Moving)) return false;
    return Meet(a, b) && !Exists(a, b);
}

bool ShapeWorld::Meet(const WorldShape& a, const WorldShape& b) const {
    // Shifts b's bit down to the lowest place: a row of 0b0110 meets category 2 but not 0. Only
    // a's row is read, so the argument order matters unless the rows mirror each other.
    return (_listener.Meets(a.Category) >> b.Category) & 1u;
}

void ShapeWorld::AddPair(WorldShape& a, WorldShape& b) {
    if (!WouldPair(a, b)) return;
    // Box2D keeps the polygon first in a polygon-and-circle pair.
    WorldShape* first = &a;
    WorldShape* second = &b;
    if (std::holds_alternative<b2CircleShape>(a.Outline) && std::holds_alternative<b2PolygonShape>(b.Outline))
        std::swap(first, second);
    WorldContact& contact = _contactPool.Make();
    contact.A = first;
    contact.B = second;
    PushFront(_contacts, contact);
    // Each edge sits in one body's list and names the body on the other side, which Exists
    // compares. It is filled before PushFront, since the assignment clears the links.
    contact.NodeA = {second->Body, &contact, nullptr, nullptr};
    PushFront(first->Body->Contacts, contact.NodeA);
    ++first->Body->ContactCount;
    contact.NodeB = {first->Body, &contact, nullptr, nullptr};
    PushFront(second->Body->Contacts, contact.NodeB);
    ++second->Body->ContactCount;
}

// Either body's list holds the contact; the shorter one is walked (a shot's, not a ship's).
bool ShapeWorld::Exists(const WorldShape& a, const WorldShape& b) {
    const bool fromA = a.Body->ContactCount < b.Body->ContactCount;
    const WorldBody& walked = fromA ? *a.Body : *b.Body;
    const WorldBody& other = fromA ? *b.Body : *a.Body;
    for (const WorldContact::Edge* edge = walked.Contacts; edge; edge = edge->Next) {
        if (edge->Other != &other) continue;
        const WorldContact& contact = *edge->Contact;
        // Both orders are checked because AddPair may have put the polygon first.
        if ((contact.A == &a && contact.B == &b) || (contact.A == &b && contact.B == &a)) return true;
    }
    return false;
}

void ShapeWorld::DestroyContact(WorldContact& contact) {
    // The exit is reported while the contact is still linked and its shapes are alive; Touching
    // still reads true during this call.
    if (contact.Touching) _listener.TouchChanged(contact, false);
    Unlink(_contacts, contact);
    Unlink(contact.A->Body->Contacts, contact.NodeA);
    --contact.A->Body->ContactCount;
    Unlink(contact.B->Body->Contacts, contact.NodeB);
    --contact.B->Body->ContactCount;
    _contactPool.Free(contact);
}

void ShapeWorld::Collide() {
    for (WorldContact* contact = _contacts; contact;) {
        WorldContact& current = *contact;
        // Taken before anything below can free the current contact.
        contact = contact->Next;
        if (current.Refilter) {
            if (!Meet(*current.A, *current.B)) {
                DestroyContact(current);
                continue;
            }
            current.Refilter = false;
        }
        // Once the fat boxes part the contact ends, and a later search makes a new one if they
        // meet again. This reads the copies in Fat, so they must follow each change in the tree.
        if (!b2TestOverlap(current.A->Fat, current.B->Fat)) {
            DestroyContact(current);
            continue;
        }
        UpdateTouching(current);
    }
}

void ShapeWorld::UpdateTouching(WorldContact& contact) {
    const bool touching = Overlap(*contact.A, *contact.B);
    if (touching == contact.Touching) return;
    // Set before the call, so the listener sees the new state, and only changes are reported.
    contact.Touching = touching;
    _listener.TouchChanged(contact, touching);
}

}  // namespace engine
