// Runtime/UI/EventSystems/Tests/TapProbe.h
#pragma once
// A script that notes "<object>:<event>" for every pointer event its object hears, a click with
// its click count, into one list the tests read and clear.
#include "OrvexEngine/BehaviourClasses.h"

#include <string>
#include <vector>

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {

struct PointerEventData;

struct TapProbe : Orvex::ScriptBehaviourLayout {
    static std::vector<std::string>& Heard();
    // Notes for any script of the object.
    static void Note(Orvex::ScriptBehaviourLayout* probe, const std::string& event);

    void OnPointerEnter(PointerEventData*) { Note(this, "enter"); }
    void OnPointerExit(PointerEventData*) { Note(this, "exit"); }
    void OnPointerDown(PointerEventData*) { Note(this, "down"); }
    void OnPointerUp(PointerEventData*) { Note(this, "up"); }
    void OnPointerClick(PointerEventData* data);
};

// In the kit's test assembly.
void DefineTapProbe(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
