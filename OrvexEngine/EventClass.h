// OrvexEngine/EventClass.h
// OrvexEngine.Event in the engine assembly: the script view of one input event of the immediate-
// mode GUI, the current event of a GUI pass, the master event the engine fills, and the queue of
// pending events.
#pragma once
#include "OrvexEngine/Interop/EventCalls.h"

#include <string>

namespace Orvex {

class ManagedImage;

struct EventMembers : EventLayout {
    void Construct();
    // Always frees the event's own input event.
    void Finalize();
    int32_t GetRawType();
    int32_t GetType();
    Vector2Layout GetMousePosition();
    int32_t GetModifiers();
    char16_t GetCharacter();
    ManagedString* GetCommandName();
    int32_t GetKeyCode();
    bool GetIsKey();
    bool GetIsMouse();
    int32_t GetHashCode();
    bool Equals(ManagedObject* other);
    ManagedString* ToString();
    static EventLayout* GetCurrent();
    // The master event becomes current, natively too; made on the first call.
    static void MakeMasterEventCurrent();
    // The oldest queued input event into the event's record; false when none is queued.
    static bool PopEvent(EventLayout* outEvent);
    // The type's first enumeration name ("Repaint", not "repaint"), or its number.
    static std::string TypeName(int32_t type);
};

// After the input classes, whose key codes it answers.
void DefineEventClass(ManagedImage& image);

} // namespace Orvex
