// Runtime/UI/Layout/HorizontalOrVerticalLayoutGroup.h
#pragma once
// A row or a column of children with spacing: along the main axis they shrink from preferred to
// minimum sizes and share the space beyond in proportion to their flexible sizes; across it each
// child is aligned by itself.
#include "Runtime/UI/Layout/LayoutGroup.h"

namespace OrvexEngine::UI {

struct HorizontalOrVerticalLayoutGroup : LayoutGroup {
    float m_Spacing;
    bool m_ChildForceExpandWidth;
    bool m_ChildForceExpandHeight;

    // Every child counts a flexible size of at least 1 on both axes.
    void Construct();
    float spacing() { return m_Spacing; }
    void spacing(float value);
    bool childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void childForceExpandWidth(bool value);
    bool childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void childForceExpandHeight(bool value);

    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

private:
    struct Sizes {
        float min;
        float preferred;
        float flexible;
    };
    // The child's sizes on the axis, the flexible one forced up to 1 where the group says.
    Sizes ChildSizes(RectTransform child, int32_t axis);
};

// The row (horizontal) and the column (vertical): the main axis is their only difference.
template <bool IsVertical>
struct LinearLayoutGroup : HorizontalOrVerticalLayoutGroup {
    void CalculateLayoutInputHorizontal() {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, IsVertical);
    }
    void CalculateLayoutInputVertical() { CalcAlongAxis(1, IsVertical); }
    void SetLayoutHorizontal() { SetChildrenAlongAxis(0, IsVertical); }
    void SetLayoutVertical() { SetChildrenAlongAxis(1, IsVertical); }
};
using HorizontalLayoutGroup = LinearLayoutGroup<false>;
using VerticalLayoutGroup = LinearLayoutGroup<true>;

// The base, the row and the column.
void DefineHorizontalOrVerticalLayoutGroup(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
