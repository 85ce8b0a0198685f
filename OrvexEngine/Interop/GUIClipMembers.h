// OrvexEngine/Interop/GUIClipMembers.h
#pragma once
// The bodies of OrvexEngine.GUIClip's methods: the clip rectangles groups push for the current
// event, what the engine assembly registers and what compiled game code calls directly.
#include "OrvexEngine/Interop/GUICalls.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

namespace Orvex {

struct GUIClipMembers {
    static void Push(RectLayout screenRect, Vector2Layout scrollOffset, Vector2Layout renderOffset,
                     bool resetOffset) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
            "System.Boolean)");
        binding.Get<GUIClipCalls::INTERNAL_CALL_Push>()(&screenRect, &scrollOffset, &renderOffset, resetOffset);
    }
    static void Pop() {
        static ManagedInternalCallBinding binding("OrvexEngine.GUIClip::Pop()");
        binding.Get<GUIClipCalls::Pop>()();
    }
    // A matrix without an inverse is logged and leaves the GUI matrix as it was.
    static void SetMatrix(Matrix4x4Layout m) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.GUIClip::INTERNAL_CALL_SetMatrix(OrvexEngine.Matrix4x4&)");
        binding.Get<GUIClipCalls::INTERNAL_CALL_SetMatrix>()(&m);
    }
};

} // namespace Orvex
