// Runtime/UI/Layout/GridLayoutGroup.h
#pragma once
// A grid of equal cells filled from a corner along one axis first, with as many columns or rows as
// fit or as the constraint fixes; the occupied block is aligned as a whole.
#include "Runtime/UI/Layout/LayoutGroup.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct GridLayoutGroup : LayoutGroup {
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    // Enumerations stored as their numbers.
    int32_t m_StartCorner;
    int32_t m_StartAxis;
    Orvex::Vector2Layout m_CellSize;
    Orvex::Vector2Layout m_Spacing;
    int32_t m_Constraint;
    int32_t m_ConstraintCount;

    // Cells of 100 x 100, two columns or rows when fixed.
    void Construct();
    void startCorner(Corner value);
    void startAxis(Axis value);
    void cellSize(Orvex::Vector2Layout value);
    void spacing(Orvex::Vector2Layout value);
    void constraint(Constraint value);
    // Stores at least 1.
    void constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    void SetLayoutHorizontal() { SetCellsAlongAxis(0); }
    void SetLayoutVertical() { SetCellsAlongAxis(1); }

private:
    void SetInt(int32_t& field, int32_t value);
    void SetCellsAlongAxis(int32_t axis);
    // Whole cells of the pitch that fit the length; the largest count for a pitch of 0 or less.
    int32_t CellsThatFit(float length, int32_t padding, float cell, float gap);
};

void DefineGridLayoutGroup(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
