/*
 * Flattens the tree under a layout root into a list, then runs the fitters and groups found there,
 * one axis after the other. Marking climbs from a changed element to the root that has to be
 * rebuilt and queues it once; the queue is emptied by rebuilding each root still alive. The list,
 * the queue and the rebuilding flag are static, so one rebuild runs at a time.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr size_t RESERVED_NODES = 512;
constexpr size_t RESERVED_ROOTS = 64;

template <class T>
T* EnabledComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

}  // namespace

// A nested call returns at once, since it would clear the node list being walked.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (_rebuilding || !root.gameObject().ActiveInHierarchy()) return;
    _rebuilding = true;
    _nodes.reserve(RESERVED_NODES);
    _nodes.clear();
    Collect(root);
    for (int axis = 0; axis < 2; ++axis) {
        // Collect lists parents before children, so walking backwards meets children first: A with
        // children B and C, and D under B, is listed A B D C and measured C D B A.
        for (auto it = _nodes.rbegin(); it != _nodes.rend(); ++it)
            if (it->Group) it->Group->CalculateLayoutInput(axis);
        for (const Node& node : _nodes) {
            // The fitter goes first, so a group on the same object places its children after the
            // fitter has run.
            if (node.Fitter) node.Fitter->SetLayout(axis);
            if (node.Group) node.Group->SetLayout(axis);
        }
    }
    _rebuilding = false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // Resizing a child during a rebuild lands here through RectTransform; ignoring it keeps a
    // layout from queueing itself again.
    if (_rebuilding) return;
    RectTransform* root = IsController(rect) ? &rect : nullptr;
    // The climb ends at the first ancestor without an enabled group, even if another group sits
    // higher up.
    for (RectTransform* parent = rect.ParentRectTransform(); parent && HasGroup(*parent);
         parent = parent->ParentRectTransform())
        root = parent;
    if (!root) return;
    const Handle<RectTransform> handle(root);
    if (std::find(_dirty.begin(), _dirty.end(), handle) != _dirty.end()) return;
    if (_dirty.capacity() == 0) _dirty.reserve(RESERVED_ROOTS);
    _dirty.push_back(handle);
}

void LayoutRebuilder::RebuildDirty() {
    if (_dirty.empty()) return;
    // Swapped out so that a rebuild marking more roots cannot disturb the loop.
    _processing.swap(_dirty);
    for (const Handle<RectTransform>& root : _processing)
        if (RectTransform* rect = root.Get()) ForceRebuildLayoutImmediate(*rect);
    _processing.clear();
}

void LayoutRebuilder::Collect(RectTransform& rect) {
    const GameObject& object = rect.gameObject();
    _nodes.push_back(
        {&rect, EnabledComponent<LayoutGroup>(object), EnabledComponent<ContentSizeFitter>(object)});
    // Elements without a group or fitter are walked too, but an inactive child or one without a
    // rect transform hides its whole subtree.
    for (Transform* child : rect.transform().Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveSelf()) continue;
        if (RectTransform* childRect = go.GetComponent<RectTransform>()) Collect(*childRect);
    }
}

bool LayoutRebuilder::IsController(const RectTransform& rect) {
    return HasGroup(rect) || EnabledComponent<ContentSizeFitter>(rect.gameObject());
}

bool LayoutRebuilder::HasGroup(const RectTransform& rect) {
    return EnabledComponent<LayoutGroup>(rect.gameObject()) != nullptr;
}

}  // namespace engine
