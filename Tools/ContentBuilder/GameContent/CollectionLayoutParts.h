// Tools/ContentBuilder/GameContent/CollectionLayoutParts.h
#pragma once
// What the car collection's, the car pop-up's and the car reveal's layouts share: the arrays of
// widgets their controllers hold, made from the placed widgets.
#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <vector>

namespace Orvex::CollectionLayoutParts {

// The widgets' layouts in order; a widget not placed stays null in its slot.
template <typename Widget>
Game::ArrayOf<Widget*>* WidgetArray(const std::vector<ScriptBehaviour*>& widgets) {
    auto* array = reinterpret_cast<Game::ArrayOf<Widget*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Widget*>(), int32_t(widgets.size())));
    for (size_t at = 0; at < widgets.size(); ++at)
        array->begin()[at] = widgets[at] != nullptr ? &DemoData::LayoutOf<Widget>(*widgets[at]) : nullptr;
    return array;
}

template <typename Element>
bool AllMade(const std::vector<Element*>& elements) {
    for (const Element* element : elements)
        if (element == nullptr)
            return false;
    return true;
}

} // namespace Orvex::CollectionLayoutParts
