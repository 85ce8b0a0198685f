// Runtime/UI/Layout/GridLayoutGroup.cpp
#include "Runtime/UI/Layout/GridLayoutGroup.h"

#include "Assets/kit/ScriptClass.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace OrvexEngine::UI {
namespace {

// Float-to-int conversions clamped to 32 bits, so a huge or odd setting cannot overflow them.
int32_t ToInt(double value) {
    // NaN has to be caught first: clamping lets it through, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

int32_t CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

// Children over a fixed count of lines, a hair under so that an exact division is not rounded up.
int32_t LinesFor(int32_t children, int32_t count) {
    // Nine children over 3 give 2.999, rounded up to 3 lines; ten give 3.332 and so 4. No children
    // give 0 lines, which callers must allow for before dividing.
    return CeilToInt(static_cast<float>(children) / static_cast<float>(count) - 0.001F);
}

} // namespace

void GridLayoutGroup::Construct() {
    LayoutGroup::Construct();
    m_CellSize = {100.0F, 100.0F};
    m_ConstraintCount = 2;
}

// Takes the field by reference so the integer settings share one change test; storing an equal
// value requests no rebuild.
void GridLayoutGroup::SetInt(int32_t& field, int32_t value) {
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void GridLayoutGroup::startCorner(Corner value) {
    SetInt(m_StartCorner, static_cast<int32_t>(value));
}

void GridLayoutGroup::startAxis(Axis value) {
    SetInt(m_StartAxis, static_cast<int32_t>(value));
}

void GridLayoutGroup::constraint(Constraint value) {
    SetInt(m_Constraint, static_cast<int32_t>(value));
}

// The count serves as a divisor in LinesFor, so values below 1 are raised to 1.
void GridLayoutGroup::constraintCount(int32_t value) {
    SetInt(m_ConstraintCount, std::max(1, value));
}

void GridLayoutGroup::cellSize(Orvex::Vector2Layout value) {
    if (value.x == m_CellSize.x && value.y == m_CellSize.y)
        return;
    m_CellSize = value;
    SetDirty();
}

void GridLayoutGroup::spacing(Orvex::Vector2Layout value) {
    if (value.x == m_Spacing.x && value.y == m_Spacing.y)
        return;
    m_Spacing = value;
    SetDirty();
}

int32_t GridLayoutGroup::CellsThatFit(float length, int32_t padding, float cell, float gap) {
    // Cells that take up no room, or negative room, would make the division below meaningless, so
    // any number of them fits in one line.
    if (cell + gap <= 0.0F)
        return INT32_MAX;
    // Since n cells need only n - 1 gaps, one gap is added to the length before dividing by the
    // pitch. A length of 340 with padding 20, cells of 100 and gaps of 10 gives 330.001 / 110, so
    // 3 cells. The 0.001 keeps an exact fit from being rounded down to 2, and at least one cell is
    // reported even when none fits.
    return std::max(1, ToInt(std::floor((length - static_cast<float>(padding) + gap + 0.001F) / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t children = RectChildCount();
    // A stored count below 1 counts as 1.
    const int32_t count = std::max(1, m_ConstraintCount);
    // Without a constraint the grid can shrink to one column but prefers a roughly square shape:
    // 10 children ask for 4 columns, the square root rounded up.
    int32_t minColumns = 1;
    int32_t preferredColumns = CeilToInt(std::sqrt(static_cast<double>(children)));
    if (static_cast<Constraint>(m_Constraint) == Constraint::FixedColumnCount)
        minColumns = preferredColumns = count;
    else if (static_cast<Constraint>(m_Constraint) == Constraint::FixedRowCount)
        minColumns = preferredColumns = LinesFor(children, count);
    const float padding = static_cast<float>(m_Padding.horizontal());
    const float pitch = m_CellSize.x + m_Spacing.x;
    // The pitch counts a gap after each column, so the last one is taken off: 3 columns of 100
    // with gaps of 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + pitch * static_cast<float>(minColumns) - m_Spacing.x,
                          padding + pitch * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0F, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t children = RectChildCount();
    const int32_t count = std::max(1, m_ConstraintCount);
    // This stands as it is for a fixed row count; the other two constraints replace it below.
    int32_t minRows = count;
    if (static_cast<Constraint>(m_Constraint) == Constraint::FixedColumnCount) {
        minRows = LinesFor(children, count);
    } else if (static_cast<Constraint>(m_Constraint) == Constraint::Flexible) {
        // The flexible case depends on the rectangle's current width, so the width must be settled
        // before this runs for the height to match.
        const int32_t columns =
            CellsThatFit(rectTransform().rect().width, m_Padding.horizontal(), m_CellSize.x, m_Spacing.x);
        minRows = CeilToInt(static_cast<double>(children) / static_cast<double>(columns));
    }
    const float space = static_cast<float>(m_Padding.vertical()) +
                        (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    // The minimum and preferred heights are the same, because the number of rows follows from the
    // columns.
    SetLayoutInputForAxis(space, space, -1.0F, 1);
}

// Axis 0 only anchors and sizes the children; axis 1 places them on both axes. Placement has to
// wait because the columns and rows can depend on both the width and the height of the rectangle.
void GridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    const int32_t children = RectChildCount();
    if (axis == 0) {
        for (int32_t index = 0; index < children; ++index) {
            const RectTransform child = RectChild(index);
            // Both anchors sit at the parent's top left corner, a single point, so sizeDelta is
            // the cell's size itself.
            child.anchorMin({0.0F, 1.0F});
            child.anchorMax({0.0F, 1.0F});
            child.sizeDelta(m_CellSize);
        }
        return;
    }
    const Orvex::RectLayout rect = rectTransform().rect();
    const int32_t count = std::max(1, m_ConstraintCount);
    int32_t columns = CellsThatFit(rect.width, m_Padding.horizontal(), m_CellSize.x, m_Spacing.x);
    int32_t rows = CellsThatFit(rect.height, m_Padding.vertical(), m_CellSize.y, m_Spacing.y);
    if (static_cast<Constraint>(m_Constraint) == Constraint::FixedColumnCount) {
        columns = count;
        rows = LinesFor(children, columns);
    } else if (static_cast<Constraint>(m_Constraint) == Constraint::FixedRowCount) {
        rows = count;
        columns = LinesFor(children, rows);
    }
    // The corner number holds two flags: the remainder mirrors the columns and the quotient
    // mirrors the rows, so 3 mirrors both.
    const int32_t cornerX = m_StartCorner % 2;
    const int32_t cornerY = m_StartCorner / 2;
    const bool horizontalFirst = static_cast<Axis>(m_StartAxis) == Axis::Horizontal;
    // With no children a fixed count can yield 0 lines on the other axis, and this value is a
    // divisor, hence the floor of 1.
    const int32_t cellsPerMainAxis = std::max(1, horizontalFirst ? columns : rows);
    const int32_t otherLines = CeilToInt(static_cast<double>(children) / static_cast<double>(cellsPerMainAxis));
    // Limits the block to the cells in use, so that it is aligned by its real size. Two children
    // in a row with room for 5 make a block 2 columns wide. This also brings the unlimited result
    // of CellsThatFit down to a usable number before the sizes are computed.
    const int32_t actualColumns =
        horizontalFirst ? std::clamp(columns, 1, std::max(1, children)) : std::clamp(columns, 1, std::max(1, otherLines));
    const int32_t actualRows =
        horizontalFirst ? std::clamp(rows, 1, std::max(1, otherLines)) : std::clamp(rows, 1, std::max(1, children));
    const float requiredWidth =
        static_cast<float>(actualColumns) * m_CellSize.x + static_cast<float>(actualColumns - 1) * m_Spacing.x;
    const float requiredHeight =
        static_cast<float>(actualRows) * m_CellSize.y + static_cast<float>(actualRows - 1) * m_Spacing.y;
    const float startX = GetStartOffset(0, requiredWidth);
    const float startY = GetStartOffset(1, requiredHeight);
    for (int32_t index = 0; index < children; ++index) {
        // The index runs along the main axis first. With 3 cells per row, index 3 lands in column
        // 0 of row 1; mirrored horizontally in a block 3 columns wide, it moves to column 3 - 1 -
        // 0 = 2.
        int32_t column = horizontalFirst ? index % cellsPerMainAxis : index / cellsPerMainAxis;
        int32_t row = horizontalFirst ? index / cellsPerMainAxis : index % cellsPerMainAxis;
        if (cornerX == 1)
            column = actualColumns - 1 - column;
        if (cornerY == 1)
            row = actualRows - 1 - row;
        const RectTransform child = RectChild(index);
        // Each position is the block's start plus whole pitches, so the gap falls between cells
        // and not before the first one.
        SetChildAlongAxis(child, 0, startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column), m_CellSize.x);
        SetChildAlongAxis(child, 1, startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row), m_CellSize.y);
    }
}

// The layout methods are registered as overrides of LayoutGroup's, so calls made through the base
// class reach the grid's versions.
void DefineGridLayoutGroup(Orvex::ManagedImage& image) {
    using T = GridLayoutGroup;
    Game::DefineClass<T, LayoutGroup>(image, kUINamespace, "GridLayoutGroup")
        .SerializedField<&T::m_StartCorner>("m_StartCorner")
        .SerializedField<&T::m_StartAxis>("m_StartAxis")
        .SerializedField<&T::m_CellSize>("m_CellSize")
        .SerializedField<&T::m_Spacing>("m_Spacing")
        .SerializedField<&T::m_Constraint>("m_Constraint")
        .SerializedField<&T::m_ConstraintCount>("m_ConstraintCount")
        .Constructor<&T::Construct>()
        .Method<&T::constraintCount>("set_constraintCount")
        .Override<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Override<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Override<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Override<&T::SetLayoutVertical>("SetLayoutVertical");
}

} // namespace OrvexEngine::UI
