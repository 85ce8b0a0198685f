// The display's controls as touch areas: the brake, the nitro bolts and the two arrows each take a
// finger through the display's event camera, tell the player's driver on "Hud/HUD_UI" when it goes
// down and when it comes up, and turn orange while it is held; the steering slider takes its
// finger on a box of its own size.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/ui/UIButtonColor.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/WidgetArt.h"

#include <string>

namespace Game {
namespace {

struct TouchArea {
    const char* path;
    const char* press;
    const char* release;
};

constexpr TouchArea kButtons[] = {
    {"Camera/Inputs/Brake", "OnBreakPress", "OnBreakRelease"},
    {"Camera/Inputs/NitroBolts", "OnNitroPress", "OnNitroRelease"},
    {"Camera/Inputs/Arrows/Left", "LeftArrowPress", "LeftArrowRelease"},
    {"Camera/Inputs/Arrows/Right", "RightArrowPress", "RightArrowRelease"},
};
// A held button's tint, towards orange.
constexpr Orvex::ColorLayout kHeld{1.0f, 0.5f, 0.2f, 1.0f};

using WidgetArt::LayoutOf;

// A box over the object's widget, the first script it carries.
bool AddWidgetBox(Orvex::GameObject& object) {
    Orvex::ScriptBehaviour* widget = WidgetArt::WidgetOn(object);
    std::string error;
    auto* box = widget != nullptr ? static_cast<Orvex::BoxCollider*>(Orvex::AddComponentByName(object, "BoxCollider", error))
                                  : nullptr;
    if (box == nullptr)
        return false;
    const UIWidget& laid = LayoutOf<UIWidget>(*widget);
    box->SetSize(Orvex::Vector3f(static_cast<float>(laid.width), static_cast<float>(laid.height), 0.0f));
    return true;
}

} // namespace

bool RaceTrack::AddControlTouchAreas(Orvex::GameObject& hud) {
    const OrvexEngine::GameObject driver = HandleOf<OrvexEngine::GameObject>(&hud);
    for (const TouchArea& button : kButtons) {
        Orvex::GameObject& object = *PrefabChild(hud, button.path);
        Orvex::ScriptBehaviour* tint = AddWidgetBox(object) ? AttachScript(object, kUIAssemblyName, "UIButtonColor") : nullptr;
        if (tint == nullptr)
            return false;
        LayoutOf<UIButtonColor>(*tint).pressed = kHeld;
        for (const auto& [trigger, method] : {std::pair{UIButtonTrigger::OnPress, button.press},
                                              std::pair{UIButtonTrigger::OnRelease, button.release}}) {
            Orvex::ScriptBehaviour* message = AttachScript(object, kUIAssemblyName, "UIButtonMessage");
            if (message == nullptr)
                return false;
            auto& sending = LayoutOf<UIButtonMessage>(*message);
            sending.target = driver;
            sending.functionName = OrvexEngine::String(method);
            sending.trigger = static_cast<int32_t>(trigger);
        }
    }
    return AddWidgetBox(*PrefabChild(hud, kSteeringSlider));
}

} // namespace Game
