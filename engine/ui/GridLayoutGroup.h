#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children in cells of one size, row by row or column by column from a chosen corner.
// The number of columns (or rows) follows from the rectangle's size, or is fixed by the constraint.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 spacing);
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner corner);
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis axis);
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint constraint);
    // Columns or rows for a fixed constraint; a count below 1 lays nothing out and is reported.
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // Cells are all of one size, whatever their contents ask for.
    bool UsesChildSizes() const override { return false; }

private:
    // False, reported once per setting, when a fixed constraint has no usable count.
    bool CheckConstraint();
    int ChildCount() const;
    void PlaceCells();

    // The live children while PlaceCells places them; kept for its room.
    std::vector<RectTransform*> cells_;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
    bool constraintReported_ = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Corner, {engine::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                  {engine::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                  {engine::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                  {engine::GridLayoutGroup::Corner::LowerRight, "LowerRight"})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, {engine::GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                  {engine::GridLayoutGroup::Axis::Vertical, "Vertical"})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {engine::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                  {engine::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                  {engine::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"})
