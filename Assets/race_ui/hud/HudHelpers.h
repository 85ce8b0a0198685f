// Assets/race_ui/hud/HudHelpers.h
#pragma once
// The display's small steps on its widgets, which every part of it takes: a missing widget or
// object changes nothing; and the race controller's door.
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>
#include <string>

namespace Game {

// The settings' views and steering schemes.
constexpr int32_t kTopView = 0;
constexpr int32_t kBehindView = 1;
constexpr int32_t kWheel = 0;
constexpr int32_t kArrows = 1;
// A disabled button's label and a selector arrow that leads nowhere.
constexpr Orvex::ColorLayout kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The request-error handler's disable screen, up while a race-finish request is out.
inline void ShowDisableScreen(bool on) {
    if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
        handler->SetDisableScreen(on);
}

inline IRaceControl& RaceControl() {
    return Orvex::GetModuleInterface<IRaceControl>();
}
// The race set-up record the race manager holds.
inline std::shared_ptr<RaceData> RaceRecord() {
    return Orvex::GetModuleInterface<IRaceManager>().raceData();
}

inline void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

inline void SetActive(const OrvexEngine::GameObject& object, bool active) {
    if (object)
        object.SetActive(active);
}

inline bool IsOn(UIToggle* toggle) {
    return toggle != nullptr && toggle->get_value();
}

} // namespace Game
