// OrvexEngine/Api/GUIClip.h
#pragma once
// OrvexEngine.GUIClip for compiled game code: the clip rectangles a group pushes and pops around
// its controls in the current event, and the GUI matrix.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Matrix4x4.h"
#include "OrvexEngine/Api/Rect.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Interop/GUIClipMembers.h"

namespace OrvexEngine {

class GUIClip {
public:
    static constexpr const char* kClassName = "GUIClip";

    // Pushing onto an empty stack, outside any GUI pass, is logged and refused.
    static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset) {
        EngineFrame<"GUIClip", "Push", 4> frame;
        Orvex::GUIClipMembers::Push(screenRect, scrollOffset, renderOffset, resetOffset);
    }
    static void Pop() {
        EngineFrame<"GUIClip", "Pop", 0> frame;
        Orvex::GUIClipMembers::Pop();
    }
    // A matrix without an inverse is logged and leaves the GUI matrix as it was.
    static void SetMatrix(Matrix4x4 m) {
        EngineFrame<"GUIClip", "SetMatrix", 1> frame;
        Orvex::GUIClipMembers::SetMatrix(m);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(GUIClip, Method<"Push">(&GUIClip::Push), Method<"Pop">(&GUIClip::Pop),
                  Method<"SetMatrix">(&GUIClip::SetMatrix))
