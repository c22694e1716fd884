/*
 * Builds small groups of children, lets the layout run and compares the resulting positions and
 * sizes with numbers worked out by hand. Two helpers turn a child's rectangle into distances from
 * its group's left and top edges, so the expected values do not depend on pivots. A layout takes
 * effect either when a frame runs or through an immediate rebuild, and a test reads its results
 * only after one of these. Rows, columns, grids and containers that fit their content are covered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class LayoutTest : public UiFixture {
protected:
    // The left edge and width of a child, in its group's space measured from the group's left.
    static glm::vec2 Span(const RectTransform& child, const RectTransform& group) {
        // The local position is that of the child's pivot, and each Rect is measured from its own
        // pivot. For a bar 440 wide with a centred pivot, a child 95 wide at -162.5 gives -162.5 -
        // 47.5 + 220 = 10.
        const float left = child.transform().LocalPosition().x + child.Rect().X - group.Rect().X;
        return {left, child.Size().x};
    }
    // The top edge (distance down from the group's top) and height of a child.
    static glm::vec2 DropAndHeight(const RectTransform& child, const RectTransform& group) {
        // y grows upwards, so the top is the lower edge plus the height, and the distance down is
        // the group's top minus the child's.
        const float top = child.transform().LocalPosition().y + child.Rect().Y + child.Size().y;
        return {group.Rect().Y + group.Size().y - top, child.Size().y};
    }

    RectTransform& Group(glm::vec2 size) {
        return Element(Root(), "group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    // All children start at 200 by 40 in the same place. A width of 200 after a layout therefore
    // means that the layout left it alone.
    std::vector<RectTransform*> Children(RectTransform& group, int count) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&Element(group.transform(), "child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0, 0}, {200, 40}));
        return children;
    }
};

// Leaves a small tolerance, since shares such as 400 * 6 / 7 have no exact float value.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(LayoutTest, RowSharesSpareWidthByFlexibleWidthAndFollowsChanges) {
    RectTransform& bar = Group({440, 100});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({.Left = 10, .Right = 10});
    row.SetSpacing(20);
    // Switched off so that only the weights set below decide how the spare width is shared.
    row.SetChildForceExpandWidth(false);
    std::vector<RectTransform*> buttons = Children(bar, 3);
    const float weights[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i)
        buttons[i]->gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(weights[i]);
    Frames(1);
    // 440 less padding and two gaps leaves 380, shared 1:2:1.
    ExpectNear(Span(*buttons[0], bar), {10, 95});
    // Each left edge is the previous one plus its width and the gap: 10 + 95 + 20 = 125, then 125
    // + 190 + 20 = 335.
    ExpectNear(Span(*buttons[1], bar), {125, 190});
    ExpectNear(Span(*buttons[2], bar), {335, 95});
    EXPECT_FLOAT_EQ(buttons[0]->Size().y, 100.0f);  // forced to fill the height

    // The selected button grows (the navigation bar's tween writes this every frame).
    buttons[1]->gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(6);
    Frames(1);
    // The weights are now 1:6:1, so one part is 380 / 8 = 47.5. The middle button starts at 10 +
    // 47.5 + 20 and is 6 * 47.5 = 285 wide.
    ExpectNear(Span(*buttons[1], bar), {77.5f, 285});

    // A deactivated child leaves the row; the others take its place.
    buttons[0]->gameObject().SetActive(false);
    Frames(1);
    // Two children need one gap only, which leaves 440 - 20 - 20 = 400 to share at 6:1.
    ExpectNear(Span(*buttons[1], bar), {10, 400 * 6.0f / 7.0f});
}

TEST_F(LayoutTest, PreferredWidthsComeFirstThenFlexibleOnesTakeTheRest) {
    RectTransform& bar = Group({500, 100});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetChildForceExpandWidth(false);
    std::vector<RectTransform*> children = Children(bar, 3);
    children[0]->gameObject().AddComponent<LayoutElement>().SetPreferredWidth(100);
    children[1]->gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
    auto& last = children[2]->gameObject().AddComponent<LayoutElement>();
    last.SetPreferredWidth(150);
    // If this child counted, its 150 would come off the spare width and the middle one would get
    // 250 instead of 400.
    last.SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    ExpectNear(Span(*children[0], bar), {0, 100});
    ExpectNear(Span(*children[1], bar), {100, 400});
    EXPECT_FLOAT_EQ(children[2]->Size().x, 200.0f);  // ignored: left alone
}

TEST_F(LayoutTest, ColumnStacksChildrenAndTheFitterGrowsToThem) {
    // Starts with no height and with its pivot at the top, so the fitter's growth moves only the
    // lower edge.
    RectTransform& list = Element(Root(), "list", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 0});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({.Top = 10, .Bottom = 10});
    column.SetSpacing(5);
    // Leaves the rows' widths alone, so the alignment sets their left edge: (400 - 200) / 2 = 100.
    column.SetChildControlWidth(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildAlignment(TextAlignment::UpperCenter);
    list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> rows = Children(list, 3);
    const float heights[] = {100, 50, 30};
    for (int i = 0; i < 3; ++i)
        rows[i]->gameObject().AddComponent<LayoutElement>().SetPreferredHeight(heights[i]);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Both paddings, the three heights and two gaps: 210. There is no gap after the last row.
    EXPECT_FLOAT_EQ(list.Size().y, 10 + 100 + 5 + 50 + 5 + 30 + 10);
    ExpectNear(DropAndHeight(*rows[0], list), {10, 100});
    // The first row ends at 110 and a gap of 5 follows, so this one starts at 115 and the next at
    // 115 + 50 + 5 = 170.
    ExpectNear(DropAndHeight(*rows[1], list), {115, 50});
    ExpectNear(DropAndHeight(*rows[2], list), {170, 30});
    // Width not controlled: each row keeps its 200 and is centred.
    ExpectNear(Span(*rows[2], list), {100, 200});
}

TEST_F(LayoutTest, GridFillsRowsOfAFixedColumnCountFromTheUpperLeft) {
    // The anchors stretch the content across its parent, so its width is not set here; the number
    // of columns comes from the constraint alone.
    RectTransform& content = Element(Root(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetPadding({.Left = 5, .Top = 7});
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 20});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    content.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells = Children(content, 7);
    Frames(1);
    // Seven cells in three columns need three rows, the last with a single cell. Each row takes 50
    // + 20, less the gap after the last: 197.
    EXPECT_FLOAT_EQ(content.Size().y, 7 + 3 * (50 + 20) - 20);
    // Index 4 is the second cell of the second row: left 5 + 110 = 115, top 7 + 70 = 77. Index 6
    // opens the third row at 5 and 7 + 140 = 147.
    ExpectNear(Span(*cells[4], content), {115, 100});
    ExpectNear(DropAndHeight(*cells[4], content), {77, 50});
    ExpectNear(Span(*cells[6], content), {5, 100});
    ExpectNear(DropAndHeight(*cells[6], content), {147, 50});
}

TEST_F(LayoutTest, LabelWithAFitterGrowsWithItsText) {
    RectTransform& rect = Element(Root(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {10, 10});
    Text& label = rect.gameObject().AddComponent<Text>();
    // Without wrapping the text stays on one line, so its preferred width follows the length of
    // the text.
    label.SetWrap(false);
    auto& fitter = rect.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    label.SetText("1");
    Frames(1);
    const glm::vec2 one = rect.Size();
    // The rectangle started at 10 by 10, so a greater width shows that the fitter has replaced it.
    EXPECT_GT(one.x, 10.0f);
    EXPECT_GT(one.y, static_cast<float>(label.FontSize()) * 0.9f);
    label.SetText("1000000");
    Frames(1);
    // Seven characters against one. The bound of five is loose because exact widths depend on the
    // font's glyphs, while the height must stay that of a single line.
    EXPECT_GT(rect.Size().x, one.x * 5.0f);
    EXPECT_FLOAT_EQ(rect.Size().y, one.y);
}

}  // namespace
