// Assets/ui/UITable.cpp
#include "Assets/ui/UITable.h"

#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIWidgetBounds.h"
#include "OrvexEngine/Api/GameObject.h"

#include <algorithm>
#include <vector>

namespace Game {

using OrvexEngine::Transform;

void UITable::Sort(ArrayOf<Transform>* children) {
    UIGrid::SortByName(children);
}

void UITable::Reposition() {
    repositionNow = false;
    ArrayOf<Transform>* children = UIGrid::GetChildren(this, hideInactive, sorted);
    const int32_t count = static_cast<int32_t>(children->end() - children->begin());
    // With columns at 0 the row takes every child; the minimum of 1 keeps the divisions below
    // valid when there are none.
    const int32_t perRow = columns > 0 ? columns : std::max(count, 1);
    std::vector<UIRect> cells;
    std::vector<float> widths(static_cast<size_t>(perRow), 0.0f);
    // Rounds up, so a part-filled last row gets a height: 7 children at 3 a row make 3 rows.
    std::vector<float> heights(static_cast<size_t>((count + perRow - 1) / perRow), 0.0f);
    // All cells are measured before any is placed, as a column's width depends on every row. A
    // child without widgets still takes up its padding.
    for (int32_t index = 0; index < count; ++index) {
        const Transform child = children->begin()[index];
        const UIRect cell = UIWidgetBounds::Calculate(child, child.gameObject()).value_or(UIRect{});
        cells.push_back(cell);
        float& width = widths[static_cast<size_t>(index % perRow)];
        float& height = heights[static_cast<size_t>(index / perRow)];
        width = std::max(width, cell.Width() + padding.x * 2);
        height = std::max(height, cell.Height() + padding.y * 2);
    }
    // Rows go down, so top falls from 0. Subtracting the cell's minX allows for any origin: with
    // padding 5 and minX -20, the first child lands at x 25.
    float top = 0;
    for (int32_t row = 0; row * perRow < count; ++row) {
        float left = 0;
        for (int32_t column = 0; column < perRow && row * perRow + column < count; ++column) {
            const int32_t index = row * perRow + column;
            const Transform child = children->begin()[index];
            const UIRect& cell = cells[static_cast<size_t>(index)];
            // The cell's top-left corner at the padding inside its slot.
            child.localPosition(
                {left + padding.x - cell.minX, top - padding.y - cell.maxY, child.localPosition().z});
            left += widths[static_cast<size_t>(column)];
        }
        top -= heights[static_cast<size_t>(row)];
    }
}

void UITable::Update() {
    // Reposition clears the flag itself, so one request gives one layout.
    if (repositionNow)
        Reposition();
}

} // namespace Game
