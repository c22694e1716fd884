/*
 * Measures a row or column of children and then places them, one axis at a time.
 * CalculateLayoutInput adds the children's sizes up along the stacking direction, or takes the
 * largest across it, and stores the totals in the base class. SetLayout then hands the group's
 * real size out. Its stacking branch reads those stored totals, so the calculation for an axis
 * must come before its layout. The horizontal calculation also gathers the child list that the
 * later passes reuse, so it has to run first.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == HORIZONTAL) CollectChildren();
    const float padding = InnerPadding(axis);
    // True when this axis is not the stacking one: a row (_isVertical false) asked about VERTICAL
    // gives false != true.
    const bool across = _isVertical != (axis == VERTICAL);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : RectChildren()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (across) {
            totalMin = std::max(sizes.Min + padding, totalMin);
            totalPreferred = std::max(sizes.Preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.Flexible, totalFlexible);
        } else {
            totalMin += sizes.Min + _spacing;
            totalPreferred += sizes.Preferred + _spacing;
            totalFlexible += sizes.Flexible;
        }
    }
    // The loop added one gap per child, but n children have n - 1 gaps: three children with
    // spacing 10 added 30, and 10 comes off here. An empty group keeps just its padding.
    if (!across && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Preferred is raised to at least the minimum, so SetAlong never interpolates over a negative
    // range.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    if (_isVertical != (axis == VERTICAL))
        SetAcross(axis);
    else
        SetAlong(axis);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
    ChildSizes sizes{};
    if (_childControlSize[axis]) {
        const LayoutUtility::Sizes layout = LayoutUtility::GetSizes(child, axis);
        sizes = {layout.Min, layout.Preferred, layout.Flexible};
    } else {
        // An uncontrolled child has equal minimum and preferred sizes, so it counts at its own
        // size however much room there is.
        sizes.Min = sizes.Preferred = child.SizeDelta()[axis];
    }
    if (_childForceExpand[axis]) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::InnerPadding(int axis) const {
    return axis == HORIZONTAL ? Padding().Horizontal() : Padding().Vertical();
}

void HorizontalOrVerticalLayoutGroup::SetAcross(int axis) {
    const float size = rectTransform().Size()[axis];
    const float innerSize = size - InnerPadding(axis);
    const float alignment = AlignmentOnAxis(axis);
    for (RectTransform* child : RectChildren()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        // With 80 inside the padding, a child of minimum 20 and preferred 50 gets 50; if it is
        // flexible it gets all 80.
        const float required =
            std::clamp(innerSize, sizes.Min, sizes.Flexible > 0.0f ? size : sizes.Preferred);
        const float start = StartOffset(axis, required);
        if (_childControlSize[axis]) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, start + offsetInCell);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetAlong(int axis) {
    const float size = rectTransform().Size()[axis];
    const float totalMin = TotalMinSize(axis);
    const float totalPreferred = TotalPreferredSize(axis);
    const float totalFlexible = TotalFlexibleSize(axis);
    float position = axis == HORIZONTAL ? Padding().Left : Padding().Top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        // With nothing flexible the whole block shifts by the alignment. StartOffset adds the
        // padding itself, so it is taken out of the total first. Otherwise a surplus of 100 over a
        // flexible total of 2 gives 50 per unit.
        if (totalFlexible == 0.0f)
            position = StartOffset(axis, totalPreferred - InnerPadding(axis));
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Between the minimum and preferred totals every child grows by the same fraction.
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. With totals of 100 and 200 and a size of 150 the fraction
    // is 0.5, so a child of 20 to 60 gets 40.
    if (totalMin != totalPreferred)
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    const float alignment = AlignmentOnAxis(axis);
    for (RectTransform* child : RectChildren()) {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize =
            glm::mix(sizes.Min, sizes.Preferred, minToPreferred) + sizes.Flexible * flexibleMultiplier;
        if (_childControlSize[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the child's share, not its drawn size, so an uncontrolled child smaller than
        // its slot still keeps the whole slot.
        position += childSize + _spacing;
    }
}

}  // namespace engine
