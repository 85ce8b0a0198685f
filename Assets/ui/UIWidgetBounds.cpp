// Assets/ui/UIWidgetBounds.cpp
#include "Assets/ui/UIWidgetBounds.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>

namespace Game {

// Measures the area covered by the widgets under an object, as seen from another transform. Each
// widget's corners go from its own space through world space into the target space, and one
// rectangle grows around them. The result is empty when an input is null or no widget counts.
std::optional<UIRect> UIWidgetBounds::Calculate(OrvexEngine::Transform space, OrvexEngine::GameObject content,
                                                bool includeInactive) {
    if (!space || !content)
        return std::nullopt;
    auto* widgets = static_cast<ArrayOf<UIWidget*>*>(
        content.transform().GetComponentsInChildren<UIWidget>(includeInactive));
    std::optional<UIRect> bounds;
    for (UIWidget* widget : *widgets) {
        const OrvexEngine::ScriptBehaviour script(widget);
        // Without includeInactive, a widget whose script is disabled is skipped as well.
        if (!includeInactive && !script.enabled())
            continue;
        const OrvexEngine::Transform at = script.transform();
        const UIRect rect = widget->GetRect();
        // All four corners are needed: under rotation any of them can become an extreme.
        for (const float x : {rect.minX, rect.maxX}) {
            for (const float y : {rect.minY, rect.maxY}) {
                const Orvex::Vector3Layout corner = space.InverseTransformPoint(at.TransformPoint(x, y, 0));
                if (!bounds) {
                    // The first corner seeds the rectangle; starting from zeros would wrongly
                    // include the origin.
                    bounds = UIRect{corner.x, corner.y, corner.x, corner.y};
                    continue;
                }
                bounds->minX = std::min(bounds->minX, corner.x);
                bounds->minY = std::min(bounds->minY, corner.y);
                bounds->maxX = std::max(bounds->maxX, corner.x);
                bounds->maxY = std::max(bounds->maxY, corner.y);
            }
        }
    }
    return bounds;
}

} // namespace Game
