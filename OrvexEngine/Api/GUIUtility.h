// OrvexEngine/Api/GUIUtility.h
#pragma once
// OrvexEngine.GUIUtility for compiled game code: the immediate-mode GUI's entries the player loop
// calls around a behaviour's OnGUI (GUI's own is in GUI.h, Event's in Event.h). The immediate-mode GUI is
// not built, so each does nothing.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/GUI.h"
#include "OrvexEngine/Interop/GUIUtilityMembers.h"

namespace OrvexEngine {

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
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(GUIUtility, Method<"BeginGUI">(&GUIUtility::BeginGUI),
                  Method<"EndGUI">(&GUIUtility::EndGUI))
