// Runtime/UI/Controls/Tests/ControlsTestClasses.h
#pragma once
// The script classes of the controls' tests, in the kit's test assembly: a plain host, the tap
// probe, and a handler that selects again while selected.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {
struct BaseEventData;
} // namespace OrvexEngine::EventSystems

namespace OrvexEngine::UI {

struct Plain : Orvex::ScriptBehaviourLayout {};

// When its object is selected, asks for the object Target() names to be selected instead.
struct Reselector : Orvex::ScriptBehaviourLayout {
    static GameObject& Target();
    void OnSelect(EventSystems::BaseEventData* eventData);
};

// The UI library with its graphics and controls, and these classes in the kit's test assembly; once,
// after the engine's scene environment is up.
void RegisterControlsTestImages();

} // namespace OrvexEngine::UI
