// Assets/ui/UIModal.cpp
#include "Assets/ui/UIModal.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"

#include <string>

namespace Game {
namespace {

// With no panel at or above the transform the depth reads 0, the same as under a panel whose depth
// is 0.
int32_t PanelDepth(const OrvexEngine::Transform& transform) {
    const UIPanel* panel = UIPanel::Of(transform);
    return panel != nullptr ? panel->depth : 0;
}

// Appends to popups in order: the screen's own modals first, then those of its nested
// descriptions, depth first. Each path is looked up from the same root, since the prefix carries
// the way down to the nested part.
void CollectModals(const ScreenDescription& screen, const std::string& prefix,
                   const OrvexEngine::Transform& root, std::vector<OrvexEngine::GameObject>& popups) {
    for (const ScreenWidget& widget : screen.widgets) {
        if (widget.state != kModal)
            continue;
        const std::string path = prefix + widget.path;
        // An empty path stands for the root itself, so no look-up by name is made for it; a path
        // that finds nothing is skipped.
        const OrvexEngine::Transform found =
            path.empty() ? root : root.Find(OrvexEngine::String(path.c_str()));
        if (found)
            popups.push_back(found.gameObject());
    }
    for (const ScreenNested& nested : screen.nested)
        CollectModals(*nested.description, nested.Below(prefix), root, popups);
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
        // A running maximum: with depths 5, 10, 10, 7 the 5 is cleared by the first 10, the second
        // 10 joins it and the 7 is passed over. The empty test lets the first pop-up in even when
        // its depth is below the initial 0.
        if (!front.popups.empty() && depth < front.depth)
            continue;
        if (front.popups.empty() || depth > front.depth) {
            front.popups.clear();
            // A pop-up that hears the key but lies behind the new front must not count.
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

bool UIModal::HearBackKey(const OrvexEngine::GameObject& popup, const OrvexEngine::GameObject& owner) {
    // Marks the modal first; a true result also proves the component is there, so the look-up
    // below can be used unchecked.
    if (!HearBackKey(popup))
        return false;
    popup.GetComponent<UIModal>()->owner = owner;
    return true;
}

std::vector<OrvexEngine::GameObject> UIModal::OfScreen(const ScreenDescription& screen,
                                                       Orvex::ScriptBehaviourLayout& controller) {
    std::vector<OrvexEngine::GameObject> popups;
    const OrvexEngine::ScriptBehaviour behaviour(&controller);
    if (behaviour)
        CollectModals(screen, "", behaviour.transform(), popups);
    return popups;
}

bool UIModal::InFrontFor(const OrvexEngine::GameObject& owner) {
    // A pop-up that hears the key itself has no owner, and a null owner must not match it.
    if (!owner)
        return false;
    // The temporary Front lives until the loop ends, because the range binds to its member.
    for (const OrvexEngine::Transform& popup : FrontPopups().popups) {
        const UIModal* modal = popup.gameObject().GetComponent<UIModal>();
        if (modal != nullptr && modal->owner == owner)
            return true;
    }
    return false;
}

bool UIModal::Reaches(const OrvexEngine::GameObject& object, const Front& front) {
    if (front.popups.empty())
        return true;
    if (!object)
        return false;
    // Strictly deeper: with the front at 10, an object in a panel of depth 11 passes, while one at
    // 10 must still stand below a pop-up.
    if (PanelDepth(object.transform()) > front.depth)
        return true;
    // Starts at the object itself, so a touch on the pop-up's own object passes too.
    for (OrvexEngine::Transform at = object.transform(); at; at = at.parent()) {
        for (const OrvexEngine::Transform& popup : front.popups) {
            if (at == popup)
                return true;
        }
    }
    return false;
}

} // namespace Game
