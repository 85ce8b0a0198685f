// OrvexEngine/Interop/GUICalls.h
#pragma once
// The function types of OrvexEngine.GUI's and GUIClip's internal calls, shared by the script side
// and the native bodies: the controls draw with the native style a GUIStyle carries, and groups push
// clip rectangles on the GUI state's clip stack.
#include "OrvexEngine/Interop/GUIStyleCalls.h"

namespace Orvex {

struct GUICalls {
    using INTERNAL_CALL_DoLabel = void(const RectLayout* position, GUIContentLayout* content, void* style);
    using INTERNAL_CALL_DoButton = bool(const RectLayout* position, GUIContentLayout* content, void* style);
};

struct GUIClipCalls {
    using INTERNAL_CALL_Push = void(const RectLayout* screenRect, const Vector2Layout* scrollOffset,
                                    const Vector2Layout* renderOffset, bool resetOffset);
    using Pop = void();
};

} // namespace Orvex
