// OrvexEngine/Api/Gizmos.h
#pragma once
// OrvexEngine.Gizmos for compiled game code: drawing aids, which have no effect in the player.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/GLMembers.h"

namespace OrvexEngine {

// Passes line, icon and colour calls straight to Orvex::GizmosMembers, each inside a frame with
// its managed name and parameter count. The class is all static and stores nothing, so the colour
// is set by its own call and is not an argument of the drawing calls.
class Gizmos {
public:
    static constexpr const char* kClassName = "Gizmos";

    static void DrawLine(Orvex::Vector3Layout from, Orvex::Vector3Layout to) {
        EngineFrame<"Gizmos", "DrawLine", 2> frame;
        Orvex::GizmosMembers::DrawLine(from, to);
    }
    static void DrawIcon(Orvex::Vector3Layout center, Orvex::ManagedString* name) {
        EngineFrame<"Gizmos", "DrawIcon", 2> frame;
        Orvex::GizmosMembers::DrawIcon(center, name);
    }
    static void color(Orvex::ColorLayout value) {
        EngineFrame<"Gizmos", "set_color", 1> frame;
        Orvex::GizmosMembers::SetColor(value);
    }
};

} // namespace OrvexEngine

// The colour is registered as a setter only, matching the single color function above.
ORVEX_API_MEMBERS(Gizmos, Method<"DrawLine">(&Gizmos::DrawLine), Method<"DrawIcon">(&Gizmos::DrawIcon),
                  Setter<"set_color">(&Gizmos::color))
