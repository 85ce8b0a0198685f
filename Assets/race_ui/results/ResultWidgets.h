// Assets/race_ui/results/ResultWidgets.h
#pragma once
// The result screens' small steps on their widgets: a missing widget or object changes nothing.
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game::ResultWidgets {

inline void SetLabel(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}

inline void ShowWidget(UIWidget* widget, bool on) {
    if (widget != nullptr)
        Show(OrvexEngine::ScriptBehaviour(widget).gameObject(), on);
}

} // namespace Game::ResultWidgets
