// Runtime/ScriptBindings/EventBindings.cpp
#include "Runtime/ScriptBindings/EventBindings.h"

#include "OrvexEngine/Interop/EventCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"

namespace Orvex {
namespace {

// Readers go through this check, so they need none of their own. It fails for a missing wrapper as
// well as for one whose record was never made or was already freed, and the raise must leave the
// function because the next statement dereferences both pointers.
InputEvent& EventOf(EventLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<InputEvent*>(self->m_Ptr);
}

// Stores the new record without looking at what m_Ptr held, so it belongs once at the start of a
// wrapper's life; Event_Cleanup is the matching delete.
void Event_Init(EventLayout* self) {
    self->m_Ptr = new InputEvent();
}

// The GUI state never keeps reading a freed event: it goes back to its own.
void Event_Cleanup(EventLayout* self) {
    // Unlike EventOf this returns quietly, so cleaning up an event twice, or one that was never
    // initialised, does nothing.
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    auto* event = static_cast<InputEvent*>(self->m_Ptr);
    GUIState& gui = GetGUIState();
    // The comparison is by address, and the detach has to come before the delete; otherwise the
    // GUI state would still refer to the freed record.
    if (&gui.GetCurrentEvent() == event)
        gui.SetNativeEvent(nullptr);
    delete event;
    // With the pointer cleared, a later getter raises through EventOf instead of reading freed
    // memory.
    self->m_Ptr = nullptr;
}

int32_t Event_get_rawType(EventLayout* self) {
    return EventOf(self).type;
}

// The GUI state decides this answer, so it can differ from get_rawType, which returns the stored
// field.
int32_t Event_get_type(EventLayout* self) {
    return GetGUIState().GetEventType(EventOf(self));
}

void Event_Internal_GetMousePosition(EventLayout* self, Vector2Layout* value) {
    const InputEvent& event = EventOf(self);
    *value = {event.mousePositionX, event.mousePositionY};
}

int32_t Event_get_modifiers(EventLayout* self) {
    return EventOf(self).modifiers;
}

char16_t Event_get_character(EventLayout* self) {
    return static_cast<char16_t>(EventOf(self).character);
}

// Going through uint16_t keeps the result within 0 to 65535: stored bits 0xFFFF come out as 65535,
// not -1.
int32_t Event_get_keyCode(EventLayout* self) {
    return static_cast<uint16_t>(EventOf(self).keyCode);
}

ManagedString* Event_get_commandName(EventLayout* self) {
    const EngineString& name = EventOf(self).commandName;
    return ManagedStringFromUTF8(name.c_str(), name.size());
}

// The pointer is taken as an InputEvent without a check. Null is allowed and sends the GUI state
// back to its own event, as in Event_Cleanup.
void Event_Internal_SetNativeEvent(void* ptr) {
    GetGUIState().SetNativeEvent(static_cast<InputEvent*>(ptr));
}

// Fills the record the script's event already owns and allocates none. The target is checked
// first, so a bad wrapper raises before the queue is touched.
bool Event_PopEvent(EventLayout* outEvent) {
    InputEvent& target = EventOf(outEvent);
    return GetInputEventQueue().Pop(target);
}

} // namespace

void RegisterEventInternalCalls() {
    using C = EventCalls;
    RegisterInternalCall<C::Init>("OrvexEngine.Event::Init", &Event_Init);
    RegisterInternalCall<C::Cleanup>("OrvexEngine.Event::Cleanup", &Event_Cleanup);
    RegisterInternalCall<C::get_int>("OrvexEngine.Event::get_rawType", &Event_get_rawType);
    RegisterInternalCall<C::get_int>("OrvexEngine.Event::get_type", &Event_get_type);
    RegisterInternalCall<C::Internal_GetMousePosition>("OrvexEngine.Event::Internal_GetMousePosition",
                                                       &Event_Internal_GetMousePosition);
    RegisterInternalCall<C::get_int>("OrvexEngine.Event::get_modifiers", &Event_get_modifiers);
    RegisterInternalCall<C::get_character>("OrvexEngine.Event::get_character", &Event_get_character);
    RegisterInternalCall<C::get_int>("OrvexEngine.Event::get_keyCode", &Event_get_keyCode);
    RegisterInternalCall<C::get_commandName>("OrvexEngine.Event::get_commandName", &Event_get_commandName);
    RegisterInternalCall<C::Internal_SetNativeEvent>("OrvexEngine.Event::Internal_SetNativeEvent",
                                                     &Event_Internal_SetNativeEvent);
    RegisterInternalCall<C::PopEvent>("OrvexEngine.Event::PopEvent", &Event_PopEvent);
}

void InstallEventInternalCalls() {
    SetInternalCallClassRegistration("Event", &RegisterEventInternalCalls);
}

} // namespace Orvex
