// Assets/race_ui/hud/HudHelpers.h
#pragma once
// The display's small steps on its widgets, which every part of it takes: a missing widget or
// object changes nothing; and the race controller's door.
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {

inline IRaceControl& RaceControl() {
    return Orvex::GetModuleInterface<IRaceControl>();
}

inline void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void SetActive(const OrvexEngine::GameObject& object, bool active) {
    if (object)
        object.SetActive(active);
}

} // namespace Game
