#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// A row or a column of children. Along the main axis each child gets its minimum size, then up to
// its preferred size as room allows, then a share of what is left by its flexible size; across it
// each child fills the inner height (or width) up to its preferred size, or all of it when
// flexible. Without size control a child keeps its own size and is only positioned.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
    bool ChildControlWidth() const { return _childControlSize[HORIZONTAL]; }
    void SetChildControlWidth(bool control) { SetProperty(_childControlSize[HORIZONTAL], control); }
    bool ChildControlHeight() const { return _childControlSize[VERTICAL]; }
    void SetChildControlHeight(bool control) { SetProperty(_childControlSize[VERTICAL], control); }
    // Counts every child as at least 1 flexible on that axis, so they share the spare room.
    bool ChildForceExpandWidth() const { return _childForceExpand[HORIZONTAL]; }
    void SetChildForceExpandWidth(bool expand) { SetProperty(_childForceExpand[HORIZONTAL], expand); }
    bool ChildForceExpandHeight() const { return _childForceExpand[VERTICAL]; }
    void SetChildForceExpandHeight(bool expand) { SetProperty(_childForceExpand[VERTICAL], expand); }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : _isVertical(isVertical) {}

private:
    struct ChildSizes {
        float Min;
        float Preferred;
        float Flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    float InnerPadding(int axis) const;
    void SetAcross(int axis);
    void SetAlong(int axis);

    bool _isVertical;
    float _spacing = 0.0f;
    bool _childControlSize[2] = {true, true};
    bool _childForceExpand[2] = {true, true};
};

}  // namespace engine
