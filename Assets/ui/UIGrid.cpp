// Assets/ui/UIGrid.cpp
#include "Assets/ui/UIGrid.h"

#include "Assets/ui/UIOverride.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Game {

using OrvexEngine::Transform;

namespace {

// Gathers the direct children of a layout's transform into a managed array, orders them and places
// each in a cell by its index. Reposition drives the pass: GetChildren filters and copies the
// children, then hands the array to the "Sort" step, and the cells follow the resulting order.
// Update repeats the pass only when repositionNow is set.
std::u16string_view ChildNameOf(Transform transform) {
    Orvex::ManagedString* name = transform.name();
    if (name == nullptr)
        return {};
    return {reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(name)),
            static_cast<size_t>(name->m_Length)};
}

} // namespace

ArrayOf<Transform>* UIGrid::GetChildren(Orvex::ScriptBehaviourLayout* layout, bool hideInactive,
                                        bool sorted) {
    const Transform parent = OrvexEngine::ScriptBehaviour(layout).transform();
    std::vector<Transform> kept;
    for (int32_t index = 0; index < parent.childCount(); ++index) {
        const Transform child = parent.GetChild(index);
        if (!hideInactive || child.gameObject().activeSelf())
            kept.push_back(child);
    }
    auto* children = static_cast<ArrayOf<Transform>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<Transform>(), static_cast<int32_t>(kept.size())));
    std::copy(kept.begin(), kept.end(), children->begin());
    if (sorted) {
        // The step gets the same array that is returned below, so it has to reorder it in place.
        void* arguments[] = {children};
        UIOverride::Call(layout, "Sort", arguments, 1);
    }
    return children;
}

void UIGrid::SortByName(ArrayOf<Transform>* children) {
    // Names compare by UTF-16 unit, so "Item10" goes before "Item2". A null name counts as empty
    // and goes first; equal names keep their child order.
    std::stable_sort(children->begin(), children->end(),
                     [](Transform a, Transform b) { return ChildNameOf(a) < ChildNameOf(b); });
}

void UIGrid::Reposition() {
    // Cleared before the work, so a request made during the "Sort" step lasts until the next
    // Update.
    repositionNow = false;
    ArrayOf<Transform>* children = GetChildren(this, hideInactive, sorted);
    int32_t index = 0;
    for (const Transform child : *children) {
        const int32_t along = maxPerLine > 0 ? index % maxPerLine : index;
        const int32_t line = maxPerLine > 0 ? index / maxPerLine : 0;
        const bool horizontal = arrangement == static_cast<int32_t>(UIGridArrangement::Horizontal);
        const float x = cellWidth * static_cast<float>(horizontal ? along : line);
        const float y = -cellHeight * static_cast<float>(horizontal ? line : along);
        child.localPosition({x, y, child.localPosition().z});
        ++index;
    }
}

void UIGrid::Update() {
    if (repositionNow)
        Reposition();
}

} // namespace Game
