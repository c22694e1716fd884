#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/TextAlignment.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Base of the layout groups: arranges the active children of its object that do not ignore
// layout. A rebuild asks every group, children first, for its totals on one axis
// (CalculateLayoutInput), then, parents first, places the children on that axis (SetLayout);
// widths are settled before heights, so wrapped text knows its width when asked its height.
class LayoutGroup : public Component {
public:
    static constexpr int HORIZONTAL = 0;
    static constexpr int VERTICAL = 1;

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    // Where children that do not fill the group sit inside it.
    TextAlignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAlignment alignment);

    // Totals of the last CalculateLayoutInput, what the group asks of its own parent.
    float TotalMinSize(int axis) const { return _totalMin[axis]; }
    float TotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Notices what no setter reports: children added, removed, (de)activated or reordered, and a
    // change of the group's own size.
    void LateUpdate() override;

    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    // The children laid out, gathered at the start of the horizontal input pass.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Puts a child `position` in from the group's left (or top) edge, with top-left anchors.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    void SetDirty();
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    uint64_t Signature() const;

    RectOffset _padding;
    TextAlignment _childAlignment = TextAlignment::UpperLeft;
    glm::vec2 _totalMin{0.0f};
    glm::vec2 _totalPreferred{0.0f};
    glm::vec2 _totalFlexible{0.0f};
    std::vector<RectTransform*> _rectChildren;
    uint64_t _signature = 0;
};

}  // namespace engine
