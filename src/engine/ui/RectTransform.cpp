/*
 * Keeps an element's anchored position and its Transform's local position in agreement. Setters
 * first take in moves made directly on the Transform (Sync), then change their fields and write
 * the resulting local position back (Apply). A change of shape also runs down to the children,
 * whose reference points depend on the parent's rect, and marks the layout.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

template <class SetFields>
void RectTransform::ChangeSize(SetFields setFields) {
    // Must precede setFields: on a first call or after reparenting, Sync measures from the current
    // anchors, and the new ones would give another anchored position.
    Sync();
    setFields();
    Apply();
    SizeChanged();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    ChangeSize([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot) return;
    // The children's reference points move with the pivot, as with a resize.
    ChangeSize([&] { _pivot = pivot; });
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

// Marks no layout, because a move changes neither the element's size nor its children's
// references.
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Sync();
    _anchoredPosition = position;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    ChangeSize([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = ParentRectTransform();
    const float parentSize = parent ? parent->Size()[i] : 0.0f;
    glm::vec2 sizeDelta = _sizeDelta;
    // With a parent 800 wide and anchors at 0.25 and 0.75, the anchors span 400, so a size of 500
    // needs a sizeDelta of 100.
    sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

// Recomputed up the parent chain on each call, so it needs no invalidation when an ancestor
// resizes.
glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRectTransform();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

UiRect RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const UiRect r = Rect();
    const glm::mat4 m = transform().LocalToWorldMatrix();
    auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.X, r.Y), world(r.X, r.Y + r.Height), world(r.X + r.Width, r.Y + r.Height),
            world(r.X + r.Width, r.Y)};
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = transform().Parent();
    // An empty handle is looked up again each time, so a rect transform added to the same parent
    // later is still found.
    if (parent != _cachedParent || !_cachedParentRect) {
        _cachedParent = parent;
        _cachedParentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    return _cachedParentRect.Get();
}

void RectTransform::Refresh() {
    Sync();
    if (AnchorReference() != _syncedReference) Apply();
}

void RectTransform::Sync() const {
    const Transform& t = transform();
    const glm::vec2 local(t.LocalPosition());
    // A new parent leaves the local position alone; the anchored position is measured afresh from
    // the new reference.
    if (!_synced || t.Parent() != _syncedParent) {
        _synced = true;
        _syncedParent = t.Parent();
        _syncedReference = AnchorReference();
        _anchoredPosition = local - _syncedReference;
        _syncedLocal = local;
    } else if (local != _syncedLocal) {
        // Uses the stored reference, not the current one, which a parent's resize may have shifted
        // already. With a reference of 100, a local position moved from 120 to 150 turns the
        // anchored position from 20 into 50.
        _anchoredPosition = local - _syncedReference;
        _syncedLocal = local;
    }
}

void RectTransform::Apply() {
    Transform& t = transform();
    _syncedReference = AnchorReference();
    const glm::vec2 local = _syncedReference + _anchoredPosition;
    if (local != glm::vec2(t.LocalPosition())) t.SetLocalPosition({local, t.LocalPosition().z});
    _syncedLocal = local;
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRectTransform();
    if (!parent) return glm::vec2(0.0f);
    const UiRect parentRect = parent->Rect();
    // The result is in the parent's space, from its pivot. A parent 400 wide with a centred pivot
    // starts at -200; anchors 0 and 1 with a pivot of 0.25 give -200 + 400 * 0.25 = -100.
    return parentRect.Min() + parentRect.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

void RectTransform::ChildrenFollow() {
    for (Transform* child : transform().Children()) {
        RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        // Refresh before descending, so each level is settled when its own children are visited.
        rect->Refresh();
        // Only a stretching child changes size with its parent.
        if (rect->_anchorMin != rect->_anchorMax) rect->ChildrenFollow();
    }
}

void RectTransform::SizeChanged() {
    ChildrenFollow();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

}  // namespace engine
