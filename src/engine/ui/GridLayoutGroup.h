#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in equal cells, filled row by row from the start corner. The group's preferred height
// is what its rows need, so a size fitter or a parent layout can grow it with its content.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Flexible fits as many columns as the width allows.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { SetProperty(_cellSize, size); }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { SetProperty(_spacing, spacing); }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(_startCorner, corner); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { SetProperty(_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int ColumnsThatFit(float width) const;
    void PlaceCells();

    glm::vec2 _cellSize{100.0f, 100.0f};
    glm::vec2 _spacing{0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
