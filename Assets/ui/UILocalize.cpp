// Assets/ui/UILocalize.cpp
#include "Assets/ui/UILocalize.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {

// Puts the localised text for a key into the label on the same object, and spreads that step over
// whole UI trees. LocalizeAll climbs from each panel it finds to the topmost transform and
// broadcasts "OnLocalize" from there, the name of the method that does the work.
void UILocalize::OnLocalize() {
    UILabel* label = OrvexEngine::ScriptBehaviour(this).GetComponent<UILabel>();
    if (label == nullptr || key == nullptr)
        return;
    const std::string localized = Localization::Localize(Orvex::ManagedStringToUTF8(key));
    label->text = Orvex::ManagedStringFromUTF8(localized.data(), localized.size());
}

void UILocalize::LocalizeAll() {
    using OrvexEngine::Transform;
    auto* panels = static_cast<ArrayOf<UIPanel*>*>(OrvexEngine::Object::FindObjectsOfType<UIPanel>());
    std::vector<int32_t> sent;
    for (UIPanel* panel : *panels) {
        Transform root = OrvexEngine::ScriptBehaviour(panel).transform();
        while (Transform parent = root.parent())
            root = parent;
        const int32_t id = root.GetInstanceID();
        // Panels in one tree share a root; without this check, three of them would have the whole
        // tree localised three times.
        if (std::find(sent.begin(), sent.end(), id) != sent.end())
            continue;
        sent.push_back(id);
        // A tree may hold objects with nothing to localise, so a missing receiver is not treated
        // as an error.
        root.BroadcastMessage("OnLocalize", OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}

} // namespace Game
