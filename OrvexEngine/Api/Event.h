// OrvexEngine/Api/Event.h
#pragma once
// OrvexEngine.Event for compiled game code: the input event a GUI pass handles, as the GUI lets
// scripts see it, the master event the engine fills and the queue of pending events.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/EventClass.h"

namespace OrvexEngine {

// OrvexEngine.EventType; the lower-case aliases of the assembly are left out.
enum class EventType : int32_t {
    // Enumerators count up from zero in written order, so Repaint is 7, Layout 8, Used 12 and
    // ContextClick 16. rawType() and type() cast the engine's number straight to this enum, so
    // inserting or reordering a name would shift the meaning of those after it.
    MouseDown = 0, MouseUp, MouseMove, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, DragUpdated,
    DragPerform, Ignore, Used, ValidateCommand, ExecuteCommand, DragExited, ContextClick
};
template <>
inline constexpr const char* kManagedName<EventType> = "OrvexEngine.EventType";
// OrvexEngine.EventModifiers, combined as bits.
enum class EventModifiers : int32_t {
    // Each nonzero name is one bit, so Shift and Control together are 1 | 2 = 3, a value with no
    // name of its own. Test with a mask, not with equality.
    None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8, Numeric = 16, CapsLock = 32, FunctionKey = 64
};
template <>
inline constexpr const char* kManagedName<EventModifiers> = "OrvexEngine.EventModifiers";

// A handle on an engine event layout. Members push the script frame of the engine method they
// stand for, then forward to the layout, or to the static functions of M when no instance is
// involved. Instance members go through m_Layout without a null check here, so a handle from
// current() has to be tested first.
class Event : public GUIHandle<Event, Orvex::EventMembers> {
public:
    static constexpr const char* kClassName = "Event";
    using GUIHandle::GUIHandle;
    using M = Orvex::EventMembers;

    static Event New() {
        // The layout is allocated before the frame is pushed, so only the constructor runs under
        // the .ctor frame, and Construct() has run before the caller gets the handle.
        Event event(NewLayout());
        EngineFrame<"Event", ".ctor", 0> frame;
        event.m_Layout->Construct();
        return event;
    }
    // Null before the first GUI pass.
    static Event current() {
        // The frame is looked up by the accessor's name get_current, not the C++ name. If the
        // lookup fails, the cached pointer stays null and the next call looks again.
        EngineFrame<"Event", "get_current", 0> frame;
        return Event(static_cast<M*>(M::GetCurrent()));
    }
    static void Internal_MakeMasterEventCurrent() {
        EngineFrame<"Event", "Internal_MakeMasterEventCurrent", 0> frame;
        M::MakeMasterEventCurrent();
    }
    static bool PopEvent(Event outEvent) {
        EngineFrame<"Event", "PopEvent", 1> frame;
        // outEvent is a copied handle on the same layout, so what is written there shows through
        // the caller's own handle.
        return M::PopEvent(outEvent.GetLayout());
    }

    EventType rawType() const {
        EngineFrame<"Event", "get_rawType", 0> frame;
        return static_cast<EventType>(m_Layout->GetRawType());
    }
    EventType type() const {
        EngineFrame<"Event", "get_type", 0> frame;
        return static_cast<EventType>(m_Layout->GetType());
    }
    Vector2 mousePosition() const {
        EngineFrame<"Event", "get_mousePosition", 0> frame;
        return m_Layout->GetMousePosition();
    }
    EventModifiers modifiers() const {
        EngineFrame<"Event", "get_modifiers", 0> frame;
        return static_cast<EventModifiers>(m_Layout->GetModifiers());
    }
    char16_t character() const {
        EngineFrame<"Event", "get_character", 0> frame;
        return m_Layout->GetCharacter();
    }
    Orvex::ManagedString* commandName() const {
        EngineFrame<"Event", "get_commandName", 0> frame;
        return m_Layout->GetCommandName();
    }
    KeyCode keyCode() const {
        EngineFrame<"Event", "get_keyCode", 0> frame;
        return static_cast<KeyCode>(m_Layout->GetKeyCode());
    }
    bool isKey() const {
        EngineFrame<"Event", "get_isKey", 0> frame;
        return m_Layout->GetIsKey();
    }
    bool isMouse() const {
        EngineFrame<"Event", "get_isMouse", 0> frame;
        return m_Layout->GetIsMouse();
    }
    int32_t GetHashCode() const {
        EngineFrame<"Event", "GetHashCode", 0> frame;
        return m_Layout->GetHashCode();
    }
    bool Equals(Orvex::ManagedObject* other) const {
        EngineFrame<"Event", "Equals", 1> frame;
        return m_Layout->Equals(other);
    }
    Orvex::ManagedString* ToString() const {
        EngineFrame<"Event", "ToString", 0> frame;
        return m_Layout->ToString();
    }
};

} // namespace OrvexEngine

// The quoted names carry the get_ prefix that the C++ members drop. The constructor is declared by
// signature alone, because New() is a static factory and not a member that could be pointed at.
ORVEX_API_MEMBERS(Event, DeclaredInstance<".ctor", void() const, Event>(), Getter<"get_current">(&Event::current),
                  Method<"Internal_MakeMasterEventCurrent">(&Event::Internal_MakeMasterEventCurrent),
                  Method<"PopEvent">(&Event::PopEvent), Getter<"get_rawType">(&Event::rawType),
                  Getter<"get_type">(&Event::type), Getter<"get_mousePosition">(&Event::mousePosition),
                  Getter<"get_modifiers">(&Event::modifiers), Getter<"get_character">(&Event::character),
                  Getter<"get_commandName">(&Event::commandName), Getter<"get_keyCode">(&Event::keyCode),
                  Getter<"get_isKey">(&Event::isKey), Getter<"get_isMouse">(&Event::isMouse),
                  Method<"GetHashCode">(&Event::GetHashCode), Method<"Equals">(&Event::Equals),
                  Method<"ToString">(&Event::ToString))
