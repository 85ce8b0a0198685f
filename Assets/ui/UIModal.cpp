// Assets/ui/UIModal.cpp
#include "Assets/ui/UIModal.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {
namespace {

int32_t PanelDepth(const OrvexEngine::Transform& transform) {
    const UIPanel* panel = UIPanel::Of(transform);
    return panel != nullptr ? panel->depth : 0;
}

} // namespace

UIModal::Front UIModal::FrontPopups() {
    Front front;
    auto* modals = static_cast<ArrayOf<UIModal*>*>(OrvexEngine::Object::FindObjectsOfType<UIModal>());
    for (UIModal* modal : *modals) {
        const OrvexEngine::ScriptBehaviour behaviour(modal);
        if (!behaviour || !behaviour.isActiveAndEnabled())
            continue;
        const int32_t depth = PanelDepth(behaviour.transform());
        if (!front.popups.empty() && depth < front.depth)
            continue;
        if (front.popups.empty() || depth > front.depth) {
            front.popups.clear();
            front.backKeyHeard = false;
        }
        front.depth = depth;
        front.popups.push_back(behaviour.transform());
        front.backKeyHeard = front.backKeyHeard || modal->hearsBackKey;
    }
    return front;
}

bool UIModal::HearBackKey(const OrvexEngine::GameObject& popup) {
    UIModal* modal = popup ? popup.GetComponent<UIModal>() : nullptr;
    if (modal == nullptr)
        return false;
    modal->hearsBackKey = true;
    return true;
}

bool UIModal::Reaches(const OrvexEngine::GameObject& object, const Front& front) {
    if (front.popups.empty())
        return true;
    if (!object)
        return false;
    if (PanelDepth(object.transform()) > front.depth)
        return true;
    for (OrvexEngine::Transform at = object.transform(); at; at = at.parent()) {
        for (const OrvexEngine::Transform& popup : front.popups) {
            if (at == popup)
                return true;
        }
    }
    return false;
}

} // namespace Game
