// Assets/shop/GachaWidgets.h
#pragma once
// The gacha screen's small steps on its widgets and objects, the screens' shared ones among them:
// a missing widget, object or array element changes nothing.
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/WidgetSteps.h"

namespace Game::GachaWidgets {

using WidgetSteps::At;
using WidgetSteps::IsShown;
using WidgetSteps::ObjectOf;
using WidgetSteps::SetLabel;
using WidgetSteps::SetSprite;
using WidgetSteps::Show;

template <typename T>
int32_t Count(ArrayOf<T>* array) {
    return array != nullptr ? static_cast<int32_t>(array->end() - array->begin()) : 0;
}

inline void SetColour(UIWidget* widget, float grey) {
    if (widget != nullptr)
        widget->color = {grey, grey, grey, 1.0f};
}

template <typename Component>
Component* ChildOf(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChildComponent<Component>(parent, path) : nullptr;
}

inline OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const char* path) {
    return parent ? UITools::FindChild(parent, path) : OrvexEngine::GameObject();
}

} // namespace Game::GachaWidgets
