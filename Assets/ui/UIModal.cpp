// Assets/ui/UIModal.cpp
#include "Assets/ui/UIModal.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <climits>

namespace Game {

std::vector<OrvexEngine::Transform> UIModal::FrontPopups() {
    std::vector<OrvexEngine::Transform> front;
    int32_t frontDepth = INT_MIN;
    auto* modals = static_cast<ArrayOf<UIModal*>*>(OrvexEngine::Object::FindObjectsOfType<UIModal>());
    for (UIModal* modal : *modals) {
        const OrvexEngine::ScriptBehaviour behaviour(modal);
        if (!behaviour || !behaviour.isActiveAndEnabled())
            continue;
        const UIPanel* panel = UIPanel::Of(behaviour.transform());
        const int32_t depth = panel != nullptr ? panel->depth : 0;
        if (depth > frontDepth)
            front.clear();
        if (depth >= frontDepth) {
            frontDepth = depth;
            front.push_back(behaviour.transform());
        }
    }
    return front;
}

bool UIModal::Reaches(const OrvexEngine::GameObject& object, const std::vector<OrvexEngine::Transform>& front) {
    if (front.empty())
        return true;
    for (OrvexEngine::Transform at = object ? object.transform() : OrvexEngine::Transform(); at; at = at.parent()) {
        for (const OrvexEngine::Transform& popup : front) {
            if (at == popup)
                return true;
        }
    }
    return false;
}

} // namespace Game
