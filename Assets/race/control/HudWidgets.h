// Assets/race/control/HudWidgets.h
#pragma once
// The race controller's reach into the HUD's widgets by their path below an object, as it finds,
// fills and shows them; a path that leads nowhere changes nothing.
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {

template <typename Widget>
Widget* WidgetAt(const OrvexEngine::Transform& root, const std::string& path) {
    if (!root)
        return nullptr;
    const OrvexEngine::Transform found = root.Find(path.c_str());
    return found ? found.gameObject().GetComponent<Widget>() : nullptr;
}

inline void SetLabelText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void SetLabelAt(const OrvexEngine::Transform& root, const std::string& path, const std::string& text) {
    SetLabelText(WidgetAt<UILabel>(root, path), text);
}

inline void SetActiveAt(const OrvexEngine::Transform& root, const std::string& path, bool active) {
    if (!root)
        return;
    if (const OrvexEngine::Transform found = root.Find(path.c_str()))
        found.gameObject().SetActive(active);
}

} // namespace Game
