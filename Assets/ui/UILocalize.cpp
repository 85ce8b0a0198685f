// Assets/ui/UILocalize.cpp
#include "Assets/ui/UILocalize.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {

void UILocalize::OnLocalize() {
    UILabel* label = OrvexEngine::ScriptBehaviour(this).GetComponent<UILabel>();
    if (label == nullptr || key == nullptr)
        return;
    const std::u16string_view keyText(reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(key)),
                                      static_cast<size_t>(key->m_Length));
    const std::u16string localized = Localization::Localize(keyText);
    label->text = Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(localized.data()),
                                                static_cast<int32_t>(localized.size()));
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
        if (std::find(sent.begin(), sent.end(), id) != sent.end())
            continue;
        sent.push_back(id);
        root.BroadcastMessage("OnLocalize", OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
}

} // namespace Game
