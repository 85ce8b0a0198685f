// OrvexEngine/EventClass.cpp
#include "OrvexEngine/EventClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <bit>
#include <cstdio>
#include <span>
#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* g_Event = nullptr;
EventLayout* g_Current = nullptr;
EventLayout* g_MasterEvent = nullptr;

constexpr int32_t kKeyDown = 4;
constexpr int32_t kKeyUp = 5;
constexpr int32_t kMouseDrag = 3;
constexpr int32_t kValidateCommand = 13;
constexpr int32_t kExecuteCommand = 14;

EnumMember g_EventTypes[] = {
    {"MouseDown", 0},   {"MouseUp", 1},      {"MouseMove", 2},     {"MouseDrag", 3},       {"KeyDown", 4},
    {"KeyUp", 5},       {"ScrollWheel", 6},  {"Repaint", 7},       {"Layout", 8},          {"DragUpdated", 9},
    {"DragPerform", 10}, {"Ignore", 11},     {"Used", 12},         {"ValidateCommand", 13}, {"ExecuteCommand", 14},
    {"DragExited", 15}, {"ContextClick", 16}, {"mouseDown", 0},    {"mouseUp", 1},         {"mouseMove", 2},
    {"mouseDrag", 3},   {"keyDown", 4},      {"keyUp", 5},         {"scrollWheel", 6},     {"repaint", 7},
    {"layout", 8},      {"dragUpdated", 9},  {"dragPerform", 10},  {"ignore", 11},         {"used", 12},
};
EnumMember g_Modifiers[] = {{"None", 0},     {"Shift", 1},     {"Control", 2},  {"Alt", 4},
                          {"Command", 8},  {"Numeric", 16},  {"CapsLock", 32}, {"FunctionKey", 64}};

template <typename Call>
Call* Bound(ManagedInternalCallBinding& binding) {
    return binding.Get<Call>();
}

// The first name of the value: the capitalised names come before their aliases.
std::string EventTypeName(int32_t type) {
    for (const EnumMember& entry : g_EventTypes)
        if (entry.value == type)
            return entry.name;
    return std::to_string(type);
}

// The set flags' names joined by ", ", or "None".
std::string ModifiersText(int32_t modifiers) {
    std::string text;
    for (const EnumMember& entry : g_Modifiers)
        if (entry.value != 0 && (modifiers & entry.value) != 0)
            text += (text.empty() ? "" : ", ") + std::string(entry.name);
    return text.empty() ? "None" : text;
}

int32_t FloatHash(float value) {
    return std::bit_cast<int32_t>(value);
}

// The text Vector2's ToString gives.
std::string VectorText(Vector2Layout v) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

} // namespace

void EventMembers::Construct() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::Init()");
    Bound<EventCalls::Init>(binding)(this);
}

void EventMembers::Finalize() {
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    } root{this};
    static ManagedInternalCallBinding binding("OrvexEngine.Event::Cleanup()");
    Bound<EventCalls::Cleanup>(binding)(this);
}

int32_t EventMembers::GetRawType() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_rawType()");
    return Bound<EventCalls::get_int>(binding)(this);
}

int32_t EventMembers::GetType() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_type()");
    return Bound<EventCalls::get_int>(binding)(this);
}

Vector2Layout EventMembers::GetMousePosition() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::Internal_GetMousePosition(OrvexEngine.Vector2&)");
    Vector2Layout position{};
    Bound<EventCalls::Internal_GetMousePosition>(binding)(this, &position);
    return position;
}

int32_t EventMembers::GetModifiers() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_modifiers()");
    return Bound<EventCalls::get_int>(binding)(this);
}

char16_t EventMembers::GetCharacter() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_character()");
    return Bound<EventCalls::get_character>(binding)(this);
}

ManagedString* EventMembers::GetCommandName() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_commandName()");
    return Bound<EventCalls::get_commandName>(binding)(this);
}

int32_t EventMembers::GetKeyCode() {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::get_keyCode()");
    return Bound<EventCalls::get_int>(binding)(this);
}

bool EventMembers::GetIsKey() {
    const int32_t type = GetType();
    return type == kKeyDown || type == kKeyUp;
}

bool EventMembers::GetIsMouse() {
    const int32_t type = GetType();
    return type >= 0 && type <= kMouseDrag;
}

int32_t EventMembers::GetHashCode() {
    uint32_t hash = 1;
    if (GetIsKey())
        hash = static_cast<uint16_t>(GetKeyCode());
    if (GetIsMouse()) {
        const Vector2Layout position = GetMousePosition();
        hash = static_cast<uint32_t>(FloatHash(position.x) ^ (FloatHash(position.y) << 2));
    }
    return static_cast<int32_t>((hash * 37u) | static_cast<uint32_t>(GetModifiers()));
}

bool EventMembers::Equals(ManagedObject* other) {
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    if (other->m_Class != m_Class)
        return false;
    auto* event = static_cast<EventMembers*>(other);
    if (GetType() != event->GetType() || GetModifiers() != event->GetModifiers())
        return false;
    if (GetIsKey())
        return GetKeyCode() == event->GetKeyCode();
    if (GetIsMouse()) {
        const Vector2Layout a = GetMousePosition();
        const Vector2Layout b = event->GetMousePosition();
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    return false;
}

ManagedString* EventMembers::ToString() {
    const int32_t type = GetType();
    std::string text;
    if (GetIsKey()) {
        const std::string key = std::to_string(GetKeyCode());
        if (GetCharacter() == 0)
            text = "Event:" + EventTypeName(type) + "   Character:\\0   Modifiers:" + ModifiersText(GetModifiers()) +
                   "   KeyCode:" + key;
        else
            text = "Event:" + EventTypeName(type) + "   Character:" + std::to_string(static_cast<int32_t>(GetCharacter())) +
                   "   Modifiers:" + ModifiersText(GetModifiers()) + "   KeyCode:" + key;
    } else if (GetIsMouse()) {
        text = "Event: " + EventTypeName(type) + "   Position: " + VectorText(GetMousePosition()) +
               " Modifiers: " + ModifiersText(GetModifiers());
    } else if (type == kExecuteCommand || type == kValidateCommand) {
        text = "Event: " + EventTypeName(type) + "  \"" + ManagedStringToUTF8(GetCommandName()) + "\"";
    } else {
        text = EventTypeName(type);
    }
    return ManagedStringFromUTF8(text.c_str());
}

EventLayout* EventMembers::GetCurrent() {
    return g_Current;
}

void EventMembers::MakeMasterEventCurrent() {
    if (g_MasterEvent == nullptr) {
        auto* event = static_cast<EventMembers*>(ManagedHeap::NewObject(g_Event));
        event->Construct();
        g_MasterEvent = event;
    }
    g_Current = g_MasterEvent;
    // Kept off the scripts' side: only the master event, which never goes, is made current.
    static ManagedInternalCallBinding binding("OrvexEngine.Event::Internal_SetNativeEvent(System.IntPtr)");
    Bound<EventCalls::Internal_SetNativeEvent>(binding)(g_MasterEvent->m_Ptr);
}

std::string EventMembers::TypeName(int32_t type) {
    return EventTypeName(type);
}

bool EventMembers::PopEvent(EventLayout* outEvent) {
    static ManagedInternalCallBinding binding("OrvexEngine.Event::PopEvent(OrvexEngine.Event)");
    return Bound<EventCalls::PopEvent>(binding)(outEvent);
}

void DefineEventClass(ManagedImage& image) {
    using E = EventMembers;
    const ManagedType* eventType = DefineEnum(image, "EventType", g_EventTypes);
    const ManagedType* modifiers = DefineEnum(image, "EventModifiers", g_Modifiers);
    g_Event = DefineClass<EventLayout>(image, "Event", GetCoreClass(kCoreObject));
    g_Event->AddField("m_Ptr", &EventLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    const ManagedType* self = g_Event->GetType();
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* keyCode = image.FindClass(kNamespace, "KeyCode")->GetType();
        DefineManagedMethod<&E::Construct>(*g_Event, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&E::Finalize>(*g_Event, "Finalize", kFinalizer, none, {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&E::GetRawType>(*g_Event, "get_rawType", kProperty, eventType, {});
    DefineManagedMethod<&E::GetType>(*g_Event, "get_type", kProperty, eventType, {});
    DefineManagedMethod<&E::GetMousePosition>(*g_Event, "get_mousePosition", kProperty, vector2, {});
    DefineManagedMethod<&E::GetModifiers>(*g_Event, "get_modifiers", kProperty, modifiers, {});
    DefineManagedMethod<&E::GetCharacter>(*g_Event, "get_character", kProperty, GetCoreType(kCoreChar), {});
    DefineManagedMethod<&E::GetCommandName>(*g_Event, "get_commandName", kProperty, GetCoreType(kCoreString), {});
    DefineManagedMethod<&E::GetKeyCode>(*g_Event, "get_keyCode", kProperty, keyCode, {});
    DefineManagedMethod<&E::GetIsKey>(*g_Event, "get_isKey", kProperty, boolean, {});
    DefineManagedMethod<&E::GetIsMouse>(*g_Event, "get_isMouse", kProperty, boolean, {});
    DefineManagedMethod<&E::GetCurrent>(*g_Event, "get_current", kStaticProperty, self, {});
    DefineManagedMethod<&E::MakeMasterEventCurrent>(*g_Event, "Internal_MakeMasterEventCurrent", kStaticMethod, none,
                                                   {});
    DefineManagedMethod<&E::PopEvent>(*g_Event, "PopEvent", kStaticMethod, boolean, {self});
    DefineManagedMethod<&E::GetHashCode>(*g_Event, "GetHashCode", kOverride, GetCoreType(kCoreInt32), {});
    DefineManagedMethod<&E::Equals>(*g_Event, "Equals", kOverride, boolean, {GetCoreType(kCoreObject)});
    DefineManagedMethod<&E::ToString>(*g_Event, "ToString", kOverride, GetCoreType(kCoreString), {});
}

} // namespace Orvex
