// Assets/ui/UIWidgetBounds.h
#pragma once
// The rectangle the widgets of an object and its children cover, in the space of a transform:
// what a fitted collider, a table's cells and a scroll view's content measure.
#include "Assets/ui/UIRect.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

#include <optional>

namespace Game {

class UIWidgetBounds {
public:
    // Empty when no widget (enabled, on an active object unless inactive ones count) is found.
    static std::optional<UIRect> Calculate(OrvexEngine::Transform space, OrvexEngine::GameObject content,
                                           bool includeInactive = false);
};

} // namespace Game
