// Runtime/UI/Layout/LayoutUtility.cpp
#include "Runtime/UI/Layout/LayoutUtility.h"

#include "Runtime/UI/Core/ComponentWalk.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace OrvexEngine::UI {
namespace {

// Answers size queries by walking one rectangle's components and choosing a single element's
// value. Each getter goes through GetLayoutProperty, which takes a plain function pointer, so
// these small forwarders turn the interface's getters into entries that the tables below can index
// by axis. Nothing is cached: every query asks the elements again.
float MinWidth(ILayoutElement* e) {
    return e->minWidth();
}
float PreferredWidth(ILayoutElement* e) {
    return e->preferredWidth();
}
float FlexibleWidth(ILayoutElement* e) {
    return e->flexibleWidth();
}
float MinHeight(ILayoutElement* e) {
    return e->minHeight();
}
float PreferredHeight(ILayoutElement* e) {
    return e->preferredHeight();
}
float FlexibleHeight(ILayoutElement* e) {
    return e->flexibleHeight();
}

// The properties of each axis, 0 horizontal and any other vertical.
constexpr LayoutUtility::Property kMin[] = {&MinWidth, &MinHeight};
constexpr LayoutUtility::Property kPreferred[] = {&PreferredWidth, &PreferredHeight};
constexpr LayoutUtility::Property kFlexible[] = {&FlexibleWidth, &FlexibleHeight};

// Folds any non-zero axis to 1, so an argument such as 2 or -1 still indexes the two-entry tables
// within bounds.
int32_t Axis(int32_t axis) {
    return axis == 0 ? 0 : 1;
}

} // namespace

float LayoutUtility::GetMinSize(RectTransform rect, int32_t axis) {
    return GetLayoutProperty(rect, kMin[Axis(axis)], 0.0F);
}

// Runs two separate queries, so the minimum and the preferred value may come from different
// elements. A minimum of 100 with a preferred size of 40 gives 100.
float LayoutUtility::GetPreferredSize(RectTransform rect, int32_t axis) {
    return std::max(GetMinSize(rect, axis), GetLayoutProperty(rect, kPreferred[Axis(axis)], 0.0F));
}

float LayoutUtility::GetFlexibleSize(RectTransform rect, int32_t axis) {
    return GetLayoutProperty(rect, kFlexible[Axis(axis)], 0.0F);
}

float LayoutUtility::GetLayoutProperty(RectTransform rect, Property property, float defaultValue,
                                       ILayoutElement** source) {
    // Cleared before the early return, so the caller never reads a stale element when nothing
    // supplies the value.
    if (source != nullptr)
        *source = nullptr;
    if (!rect)
        return 0.0F;
    float result = defaultValue;
    int32_t bestPriority = INT32_MIN;
    ForEachComponentOf<ILayoutElement>(rect, [&](ILayoutElement* element) {
        if (IsSwitchedOff(Component::FromManagedReference(element)))
            return;
        // Priority is checked before the property is read, so a lower-priority element's getter is
        // not called once a better one is found.
        const int32_t priority = element->layoutPriority();
        if (priority < bestPriority)
            return;
        // An unusable value leaves bestPriority alone, so a high-priority element without a value
        // does not hide lower ones. With -1 at priority 3 and 50 and 80 at priority 1, the result
        // is 80; adding 10 at priority 2 then makes it 10.
        const float value = property(element);
        if (value < 0.0F || std::isnan(value))
            return;
        // The first usable value above INT32_MIN replaces the default even when it is smaller. On
        // an exact tie in priority and value, the element met first stays the source.
        if (priority > bestPriority || value > result) {
            result = value;
            bestPriority = priority;
            if (source != nullptr)
                *source = element;
        }
    });
    return result;
}

} // namespace OrvexEngine::UI
