// Runtime/UI/Layout/HorizontalOrVerticalLayoutGroup.cpp
#include "Runtime/UI/Layout/HorizontalOrVerticalLayoutGroup.h"

#include "Assets/kit/ScriptClass.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutUtility.h"

#include <algorithm>

namespace OrvexEngine::UI {
namespace {

// Measures and places a row or a column of children, one axis at a time. CalcAlongAxis folds the
// children's sizes into the totals kept by the base class, and SetChildrenAlongAxis later reads
// those totals back to give each child a position and a size, so measuring an axis has to come
// before placing on it. Both walk the child list that the base class fills in the horizontal input
// step. Changing the spacing or a force-expand flag marks the layout dirty, and the new value
// takes effect in the next rebuild.
float Clamp(float value, float low, float high) {
    return value < low ? low : std::min(value, high);
}

// The row and the column differ only in the template argument, so one registration serves both;
// they share the base's Construct because neither adds a field.
template <bool IsVertical>
void DefineLinearLayoutGroup(Orvex::ManagedImage& image, const char* name) {
    using T = LinearLayoutGroup<IsVertical>;
    Game::DefineClass<T, HorizontalOrVerticalLayoutGroup>(image, kUINamespace, name)
        .template Constructor<&HorizontalOrVerticalLayoutGroup::Construct>()
        .template Override<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .template Override<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .template Override<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .template Override<&T::SetLayoutVertical>("SetLayoutVertical");
}

} // namespace

// The base part runs first because it creates the padding and the child list.
void HorizontalOrVerticalLayoutGroup::Construct() {
    LayoutGroup::Construct();
    m_ChildForceExpandWidth = true;
    m_ChildForceExpandHeight = true;
}

// An unchanged value returns before SetDirty, so repeated assignments request no rebuild.
void HorizontalOrVerticalLayoutGroup::spacing(float value) {
    if (value == m_Spacing)
        return;
    m_Spacing = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::childForceExpandWidth(bool value) {
    if (value == m_ChildForceExpandWidth)
        return;
    m_ChildForceExpandWidth = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::childForceExpandHeight(bool value) {
    if (value == m_ChildForceExpandHeight)
        return;
    m_ChildForceExpandHeight = value;
    SetDirty();
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform child,
                                                                                   int32_t axis) {
    Sizes sizes{LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
                LayoutUtility::GetFlexibleSize(child, axis)};
    // The flag only raises the share: a child with flexible size 3 keeps 3, one with 0 gets 1.
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        sizes.flexible = std::max(sizes.flexible, 1.0F);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0F;
    // True when the axis runs across the stacking direction: a column on axis 0 or a row on axis
    // 1.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (int32_t index = 0; index < RectChildCount(); ++index) {
        const Sizes sizes = ChildSizes(RectChild(index), axis);
        if (alongOtherAxis) {
            // Across the stack the children lie side by side in the same space, so the largest one
            // decides; without children the totals stay at the padding.
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a gap after every child, the last included, so one gap comes off: three
    // children of 100 with spacing 10 give 330, then 320. An empty group added no gap and must not
    // lose one.
    if (!alongOtherAxis && RectChildCount() > 0) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // The preferred total is kept from falling below the minimum, which SetChildrenAlongAxis
    // relies on when it interpolates between them.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical) {
    const Orvex::RectLayout rect = rectTransform().rect();
    const float size = axis == 0 ? rect.width : rect.height;
    const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    if (isVertical != (axis == 1)) {
        const float innerSize = size - combinedPadding;
        for (int32_t index = 0; index < RectChildCount(); ++index) {
            const RectTransform child = RectChild(index);
            const Sizes sizes = ChildSizes(child, axis);
            // With size 200 and padding 20 the inner size is 180: a child with minimum 50 and
            // preferred 100 gets 100, or 180 once it is flexible. Clamp tests the lower bound
            // first, so the minimum wins even where it exceeds the upper bound.
            const float required = Clamp(innerSize, sizes.min, sizes.flexible > 0.0F ? size : sizes.preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, required), required);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding.left() : m_Padding.top());
    // The alignment moves the start only when no child can absorb the leftover space.
    // GetStartOffset adds the padding itself, so it is taken out of the total here.
    if (GetTotalFlexibleSize(axis) == 0.0F && GetTotalPreferredSize(axis) < size)
        pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    float lerp = 0.0F;
    // Equal totals would divide by zero. Otherwise a size of 200 between a minimum of 100 and a
    // preferred 300 gives 0.5, and each child gets halfway between its own two sizes.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        lerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                          0.0F, 1.0F);
    float multiplier = 0.0F;
    // Space beyond the preferred total is split per unit of flexible size: size 400, preferred 300
    // and a flexible total of 4 give 25, so a child with flexible size 1 grows by 25.
    if (size > GetTotalPreferredSize(axis) && GetTotalFlexibleSize(axis) > 0.0F)
        multiplier = (size - GetTotalPreferredSize(axis)) / GetTotalFlexibleSize(axis);
    for (int32_t index = 0; index < RectChildCount(); ++index) {
        const RectTransform child = RectChild(index);
        const Sizes sizes = ChildSizes(child, axis);
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * lerp + sizes.flexible * multiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

// The base is registered as abstract, and the row and the column that name it as their parent
// follow.
void DefineHorizontalOrVerticalLayoutGroup(Orvex::ManagedImage& image) {
    using T = HorizontalOrVerticalLayoutGroup;
    Game::DefineClass<T, LayoutGroup>(image, kUINamespace, "HorizontalOrVerticalLayoutGroup",
                                      Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .SerializedField<&T::m_Spacing>("m_Spacing")
        .SerializedField<&T::m_ChildForceExpandWidth>("m_ChildForceExpandWidth")
        .SerializedField<&T::m_ChildForceExpandHeight>("m_ChildForceExpandHeight")
        .Method<static_cast<float (T::*)()>(&T::spacing)>("get_spacing")
        .Method<static_cast<void (T::*)(float)>(&T::spacing)>("set_spacing")
        .Method<static_cast<bool (T::*)()>(&T::childForceExpandWidth)>("get_childForceExpandWidth")
        .Method<static_cast<void (T::*)(bool)>(&T::childForceExpandWidth)>("set_childForceExpandWidth")
        .Method<static_cast<bool (T::*)()>(&T::childForceExpandHeight)>("get_childForceExpandHeight")
        .Method<static_cast<void (T::*)(bool)>(&T::childForceExpandHeight)>("set_childForceExpandHeight");
    DefineLinearLayoutGroup<false>(image, "HorizontalLayoutGroup");
    DefineLinearLayoutGroup<true>(image, "VerticalLayoutGroup");
}

} // namespace OrvexEngine::UI
