/*
 * Lays children out in equal cells, row by row. The horizontal pass collects the children and
 * sizes them; the vertical pass reuses that list and places them, so horizontal must come first.
 * Without a fixed count the number of columns follows from the group's actual width, and the
 * height from the columns.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Division rounded up for a positive b: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == HORIZONTAL) {
        CollectChildren();
        const int n = static_cast<int>(RectChildren().size());
        int minColumns = 1;
        // Without a constraint the preferred shape is near square: 7 children ask for 3 columns.
        int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = _constraintCount;
        } else if (_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, _constraintCount);
        }
        // Each step includes a spacing, so one is taken off the total: 3 cells of 100 with spacing
        // 10 need 330 - 10 = 320.
        const float step = _cellSize.x + _spacing.x;
        SetLayoutInputForAxis(
            Padding().Horizontal() + step * static_cast<float>(minColumns) - _spacing.x,
            Padding().Horizontal() + step * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, axis);
        return;
    }
    const int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    if (_constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(count, _constraintCount);
    else if (_constraint == Constraint::FixedRowCount)
        rows = _constraintCount;
    else
        rows = CeilDiv(count, ColumnsThatFit(rectTransform().Size().x));
    const float space =
        Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, axis);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Sizes are set in the horizontal pass and positions in the vertical one, when the group's
    // own height is known.
    if (axis == HORIZONTAL) {
        for (RectTransform* child : RectChildren()) {
            SetChildAlongAxis(*child, HORIZONTAL, 0.0f, _cellSize.x);
            SetChildAlongAxis(*child, VERTICAL, 0.0f, _cellSize.y);
        }
        return;
    }
    PlaceCells();
}

int GridLayoutGroup::ColumnsThatFit(float width) const {
    // Adding one spacing makes up for the last cell having none: width 320 without padding gives
    // 330 / 110 = 3 columns. The small extra keeps rounding from losing a column that fits
    // exactly.
    const float fit =
        std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x));
    return std::max(1, static_cast<int>(fit));
}

void GridLayoutGroup::PlaceCells() {
    const int count = static_cast<int>(RectChildren().size());
    if (count == 0) return;
    int columns = 0;
    if (_constraint == Constraint::FixedColumnCount)
        columns = _constraintCount;
    else if (_constraint == Constraint::FixedRowCount)
        columns = CeilDiv(count, _constraintCount);
    else
        columns = ColumnsThatFit(rectTransform().Size().x);
    // Unused columns are dropped, so 2 children in 5 columns are aligned as a block of 2.
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = CeilDiv(count, usedColumns);
    const glm::vec2 required{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
                             usedRows * _cellSize.y + (usedRows - 1) * _spacing.y};
    const glm::vec2 start{StartOffset(HORIZONTAL, required.x), StartOffset(VERTICAL, required.y)};
    const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = i % usedColumns;
        int row = i / usedColumns;
        // Mirroring the index fills from the opposite side, so a short last row also starts at the
        // right.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform& child = *RectChildren()[static_cast<size_t>(i)];
        SetChildAlongAxis(child, HORIZONTAL,
                          start.x + (_cellSize.x + _spacing.x) * static_cast<float>(column), _cellSize.x);
        SetChildAlongAxis(child, VERTICAL, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(row),
                          _cellSize.y);
    }
}

}  // namespace engine
