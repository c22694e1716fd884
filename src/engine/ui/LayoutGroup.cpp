/*
 * Common ground for layout groups: noticing changes, choosing the children that take part, and
 * turning distances from the left or top edge into anchored positions. LateUpdate compares a hash
 * of the group's size and its children with the last one and marks the layout for rebuild when
 * they differ. Derived groups collect the children, store their totals per axis, and then place
 * each child through SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
    // The running hash feeds into each step, so the order of the values matters and reordering
    // children normally changes the result.
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

}  // namespace

void LayoutGroup::SetPadding(const RectOffset& padding) {
    SetProperty(_padding, padding);
}
void LayoutGroup::SetChildAlignment(TextAlignment alignment) {
    SetProperty(_childAlignment, alignment);
}

void LayoutGroup::OnEnable() {
    // Taken here so that the first LateUpdate doesn't mark the same state again.
    _signature = Signature();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::LateUpdate() {
    const uint64_t signature = Signature();
    if (signature == _signature) return;
    _signature = signature;
    SetDirty();
}

// Covers child identity, order and active flag, but not the children's own sizes.
uint64_t LayoutGroup::Signature() const {
    const glm::vec2 size = rectTransform().Size();
    uint64_t hash = Mix(Bits(size.x), Bits(size.y));
    for (const Transform* child : transform().Children()) {
        hash = Mix(hash, reinterpret_cast<uintptr_t>(child));
        hash = Mix(hash, child->gameObject().ActiveSelf() ? 1 : 2);
    }
    return hash;
}

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        if (!object.ActiveInHierarchy()) continue;
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) continue;
        const LayoutElement* element = object.GetComponent<LayoutElement>();
        // A disabled LayoutElement doesn't exclude its object, even with the ignore flag set.
        if (element && element->Enabled() && element->IgnoreLayout()) continue;
        _rectChildren.push_back(rect);
    }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the layout toolkit's own signature
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the alignments being numbered in rows of three: 5 gives column 2, so 1.0
    // horizontally, and row 1, so 0.5 vertically.
    const int alignment = static_cast<int>(_childAlignment);
    // Rows run upper to lower, which is the distance from the top edge.
    return axis == HORIZONTAL ? static_cast<float>(alignment % 3) * 0.5f
                              : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = axis == HORIZONTAL ? _padding.Horizontal() : _padding.Vertical();
    // Width 300, padding 10 on each side and 100 required leave 180; centred, the start is 10 + 90
    // = 100. Content too large gives a negative surplus, which pulls the start back unless the
    // alignment is 0.
    const float surplus = rectTransform().Size()[axis] - (requiredSpaceWithoutPadding + padding);
    return (axis == HORIZONTAL ? _padding.Left : _padding.Top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Anchored to the left edge horizontally and to the top edge vertically.
    glm::vec2 anchorMin = child.AnchorMin();
    glm::vec2 anchorMax = child.AnchorMax();
    // With both anchors equal, the size delta is the child's full size on this axis. The other
    // axis keeps its anchors.
    anchorMin[axis] = anchorMax[axis] = axis == HORIZONTAL ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    glm::vec2 anchored = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    // The anchored position refers to the pivot, and Y runs upwards. Position 10, size 40 and
    // pivot 0.5 give 30 horizontally and -30 vertically.
    anchored[axis] = axis == HORIZONTAL ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
