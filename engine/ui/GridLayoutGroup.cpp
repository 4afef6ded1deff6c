/*
 * Lays out the live children in equal cells. The two input methods report the width and height the
 * grid asks for, from its child count, cell size, spacing, padding and constraint. The horizontal
 * layout step then only sizes the children, and the vertical step places them on both axes, since
 * the places can depend on the final height as well as the width. Without a fixed constraint the
 * row count comes from the current width, so that width has to be settled before the vertical
 * input runs.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// A whole number of cells from a quotient that may be huge or not a number.
int CellCount(float quotient) {
    // Written as a negated test so that a NaN quotient also gives 1; every comparison with NaN is
    // false.
    if (!(quotient >= 1)) {
        return 1;
    }
    // The cap keeps the value within the range of int, as converting a larger float is undefined.
    return static_cast<int>(std::min(std::floor(quotient), 1e9f));
}

// How many cells of this step fit in the length; every cell in one line when the step is not positive.
int CellsThatFit(float length, float cell, float spacing, int count) {
    float step = cell + spacing;
    // Dividing by a zero or negative step would give no usable count, which a spacing of minus the
    // cell size or less can cause.
    if (step <= 0) {
        return std::max(1, count);
    }
    // n cells have only n - 1 gaps, so one spacing is added to the length before dividing. The
    // small extra absorbs float rounding: a length of 320 with cells of 100 and spacing 10 gives
    // 330.001 / 110, hence 3 cells and not 2.
    return CellCount((length + spacing + 0.001f) / step);
}

int DivideRoundingUp(int count, int per) {
    // 7 children at 3 per line give (7 + 2) / 3 = 3 lines, and no children give 0. The divisor
    // must be at least 1.
    return (count + per - 1) / per;
}

} // namespace

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize)
        .property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing)
        .property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::setStartCorner)
        .property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::setStartAxis)
        .property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint)
        .property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::setConstraintCount);
}

void GridLayoutGroup::setCellSize(Vector2 size) {
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::setSpacing(Vector2 spacing) {
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::setStartCorner(Corner corner) {
    startCorner_ = corner;
    SetDirty();
}

void GridLayoutGroup::setStartAxis(Axis axis) {
    startAxis_ = axis;
    SetDirty();
}

void GridLayoutGroup::setConstraint(Constraint constraint) {
    constraint_ = constraint;
    // Lets a new setting that is still unusable be reported again.
    constraintReported_ = false;
    SetDirty();
}

void GridLayoutGroup::setConstraintCount(int count) {
    constraintCount_ = count;
    constraintReported_ = false;
    SetDirty();
}

bool GridLayoutGroup::CheckConstraint() {
    bool fixed = constraint_ == Constraint::FixedColumnCount || constraint_ == Constraint::FixedRowCount;
    if (!fixed || constraintCount_ > 0) {
        return true;
    }
    // The layout methods all come through here on each pass, so without the flag one bad setting
    // would log repeatedly.
    if (!constraintReported_) {
        constraintReported_ = true;
        Debug::LogError(
            name() + ": a grid with a fixed " + (constraint_ == Constraint::FixedColumnCount ? "column" : "row") +
                " count needs a count of at least 1, got " + std::to_string(constraintCount_) + "; nothing is laid out",
            gameObject());
    }
    return false;
}

int GridLayoutGroup::ChildCount() const {
    // Null entries in rectChildren() take no cell.
    return static_cast<int>(std::count_if(rectChildren().begin(), rectChildren().end(),
                                          [](const RectTransform* child) { return child != nullptr; }));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    float padding = static_cast<float>(this->padding().horizontal());
    if (!CheckConstraint()) {
        SetLayoutInputForAxis(padding, padding, -1, 0);
        return;
    }
    int count = ChildCount();
    int minColumns = 1;
    // Without a constraint the preferred shape is about square: 10 children give ceil(3.16) = 4
    // columns, while the minimum stays at one.
    int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = DivideRoundingUp(count, constraintCount_);
    }
    // One spacing fewer than there are columns: 3 columns of 100 with spacing 10 and padding 20
    // need 20 + 330 - 10 = 340.
    auto width = [&](int columns) { return padding + (cellSize_.x + spacing_.x) * columns - spacing_.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    LayoutGroup::CalculateLayoutInputVertical();
    float padding = static_cast<float>(this->padding().vertical());
    if (!CheckConstraint()) {
        SetLayoutInputForAxis(padding, padding, -1, 1);
        return;
    }
    int count = ChildCount();
    int rows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = DivideRoundingUp(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // Uses the rectangle's actual width, not the preferred one, so the height asked for
        // matches the columns that PlaceCells will fit.
        float inner = rectTransform().rect().width - static_cast<float>(this->padding().horizontal());
        rows = DivideRoundingUp(count, CellsThatFit(inner, cellSize_.x, spacing_.x, count));
    }
    float height = padding + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    if (!CheckConstraint()) {
        return;
    }
    // Sizes first, so that nested layouts see their cell's width; the places follow with the heights.
    for (RectTransform* child : rectChildren()) {
        if (child != nullptr) {
            child->SetPlacement({0, 1}, {0, 1}, child->anchoredPosition(), cellSize_);
        }
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    if (CheckConstraint()) {
        PlaceCells();
    }
}

void GridLayoutGroup::PlaceCells() {
    std::vector<RectTransform*>& children = cells_;
    children.clear();
    for (RectTransform* child : rectChildren()) {
        if (child != nullptr) {
            children.push_back(child);
        }
    }
    int count = static_cast<int>(children.size());
    // The clamps below have an upper bound taken from the count, and std::clamp needs that bound
    // to be no less than 1.
    if (count == 0) {
        return;
    }
    Rect area = rectTransform().rect();
    int columns = 1;
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        columns = constraintCount_;
        rows = std::max(1, DivideRoundingUp(count, columns));
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = std::max(1, DivideRoundingUp(count, rows));
    } else {
        columns = CellsThatFit(area.width - static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x, count);
        rows = CellsThatFit(area.height - static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y, count);
    }
    // Keeps an out-of-range enum value within the four corners, as the arithmetic below relies on
    // 0 to 3.
    int corner = std::clamp(static_cast<int>(startCorner_), 0, 3);
    bool rowsFirst = startAxis_ != Axis::Vertical;
    // At least 1 in each branch above, so the divisions and remainders by it are valid.
    int perLine = rowsFirst ? columns : rows;
    // Counts only the columns that hold children, so the alignment works on the real block: 2
    // children in a row with room for 5 columns use 2. When filling by columns, the number of
    // lines is the limit instead.
    int usedColumns =
        rowsFirst ? std::clamp(columns, 1, count) : std::clamp(columns, 1, DivideRoundingUp(count, perLine));
    int usedRows = rowsFirst ? std::clamp(rows, 1, DivideRoundingUp(count, perLine)) : std::clamp(rows, 1, count);
    // Padding is left out of the block's size, as it is in the other call to GetStartOffset, in
    // HorizontalOrVerticalLayoutGroup.
    Vector2 required{usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x,
                     usedRows * cellSize_.y + (usedRows - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 4 gets 4 % 3 = 1 along the line and 4 / 3 = 1 for the line
        // itself.
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        // Odd corners are the right-hand ones and corners 2 and 3 the lower ones, so the index is
        // mirrored within the used cells: of 3 columns, column 0 becomes 2.
        if (corner % 2 == 1) {
            column = usedColumns - 1 - column;
        }
        if (corner / 2 == 1) {
            row = usedRows - 1 - row;
        }
        Vector2 fromTopLeft = start + (cellSize_ + spacing_) * Vector2(column, row);
        SetChildCell(*children[i], fromTopLeft, cellSize_);
    }
}

} // namespace engine
