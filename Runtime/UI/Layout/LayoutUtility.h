// Runtime/UI/Layout/LayoutUtility.h
#pragma once
// A rectangle's minimum, preferred and flexible sizes, each the value of the highest-priority
// enabled layout element that supplies it, the largest among equal priorities.
#include "OrvexEngine/Api/RectTransform.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct ILayoutElement;

class LayoutUtility {
public:
    using Property = float (*)(ILayoutElement* element);

    // Axis 0 is the width, any other the height.
    static float GetMinSize(RectTransform rect, int32_t axis);
    // Never below the minimum.
    static float GetPreferredSize(RectTransform rect, int32_t axis);
    static float GetFlexibleSize(RectTransform rect, int32_t axis);
    static float GetMinWidth(RectTransform rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(RectTransform rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(RectTransform rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(RectTransform rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(RectTransform rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(RectTransform rect) { return GetFlexibleSize(rect, 1); }
    // 0 for an absent rectangle; the default when no element supplies the property.
    static float GetLayoutProperty(RectTransform rect, Property property, float defaultValue,
                                   ILayoutElement** source = nullptr);
};

} // namespace OrvexEngine::UI
