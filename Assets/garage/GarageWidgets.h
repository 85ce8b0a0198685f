// Assets/garage/GarageWidgets.h
#pragma once
// The garage's small steps on its widgets and objects, the screens' shared ones among them: a
// missing widget or object changes nothing, so that a view the screen lacks stays out of the way.
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui_common/WidgetSteps.h"

namespace Game::GarageWidgets {

using WidgetSteps::At;
using WidgetSteps::IsShown;
using WidgetSteps::ObjectOf;
using WidgetSteps::SetLabel;
using WidgetSteps::SetSprite;
using WidgetSteps::Show;

// The blank track-type icon.
inline constexpr const char* kBlankTrackIcon = "comm_trac_m_info6";

template <typename T, typename Step>
void ForEach(ArrayOf<T>* array, Step step) {
    if (array == nullptr)
        return;
    for (const T& element : *array)
        step(element);
}

inline void SetBar(UIProgressBar* bar, float value) {
    if (bar != nullptr)
        bar->set_value(value);
}

} // namespace Game::GarageWidgets
