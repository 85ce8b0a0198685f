// OrvexEngine/Api/GUIUtility.h
#pragma once
// OrvexEngine.GUIUtility for compiled game code: the immediate-mode GUI's entries the player loop
// calls around a behaviour's OnGUI (Event's are in Event.h), and the copy buffer.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"

namespace OrvexEngine {

// Forwards four static GUI calls from compiled game code to Orvex::GUIUtilityMembers and holds no
// state of its own. Each method first opens an EngineFrame carrying the class name, the managed
// member name and its parameter count, and the frame lasts until the forwarded call returns. The
// copy buffer is an overload pair: without an argument it reads, with a String it writes.
class GUIUtility {
public:
    static constexpr const char* kClassName = "GUIUtility";

    static void BeginGUI(int32_t skin, int32_t instanceID, int32_t useGUILayout) {
        EngineFrame<"GUIUtility", "BeginGUI", 3> frame;
        Orvex::GUIUtilityMembers::BeginGUI(skin, instanceID, useGUILayout);
    }
    static void EndGUI(int32_t layoutType) {
        EngineFrame<"GUIUtility", "EndGUI", 1> frame;
        Orvex::GUIUtilityMembers::EndGUI(layoutType);
    }
    static Orvex::ManagedString* systemCopyBuffer() {
        EngineFrame<"GUIUtility", "get_systemCopyBuffer", 0> frame;
        return Orvex::GUIUtilityMembers::GetSystemCopyBuffer();
    }
    static void systemCopyBuffer(String value) {
        EngineFrame<"GUIUtility", "set_systemCopyBuffer", 1> frame;
        Orvex::GUIUtilityMembers::SetSystemCopyBuffer(static_cast<Orvex::ManagedString*>(value));
    }
};

} // namespace OrvexEngine

// The address of systemCopyBuffer names two overloads, so Pick selects one by its exact signature
// for each accessor.
ORVEX_API_MEMBERS(
    GUIUtility, Method<"BeginGUI">(&GUIUtility::BeginGUI), Method<"EndGUI">(&GUIUtility::EndGUI),
    Getter<"get_systemCopyBuffer">(Pick<Orvex::ManagedString*()>(&GUIUtility::systemCopyBuffer)),
    Setter<"set_systemCopyBuffer">(Pick<void(String)>(&GUIUtility::systemCopyBuffer)))
