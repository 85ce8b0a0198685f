// Runtime/UI/Layout/LayoutRebuilder.h
#pragma once
// The one entry for every layout change: a marked rectangle's outermost enclosing layout group is
// queued once with the canvas update registry, whose layout stage then sizes the subtree, widths
// bottom-up then top-down, then heights the same way.
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "Runtime/UI/Core/CanvasElement.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <vector>

namespace OrvexEngine::UI {

class LayoutRebuilder {
public:
    // Nothing for an absent rectangle, or for one outside any group that controls nothing.
    static void MarkLayoutForRebuild(RectTransform rect);
    static void MarkLayoutRootForRebuild(RectTransform controller);
    static void ReapplyDrivenProperties(RectTransform driven) { MarkLayoutForRebuild(driven); }
    // The four passes in the layout stage; nothing in the others.
    static void Rebuild(RectTransform root, CanvasUpdate executing);
    // Behaviours that are off leave the list; other components stay.
    static void StripDisabledBehavioursFromList(std::vector<Component>& list);
    static bool ValidLayoutGroup(RectTransform parent);
    static bool ValidController(RectTransform layoutRoot);

    // A layout component's own rectangle, looked up again once the cached one is gone.
    static RectTransform OwnRect(RectTransform& cache, EventSystems::UIBehaviour* owner);
    // Marks the rectangle while its component is active.
    static void MarkIfActive(EventSystems::UIBehaviour* owner, RectTransform rect);

    // Defines the layout classes into the UI assembly and opens the graphics' door to the marking.
    static void Register();
};

} // namespace OrvexEngine::UI
