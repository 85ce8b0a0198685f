// OrvexEngine/Interop/GUICalls.h
#pragma once
// The function types of OrvexEngine.GUI's and GUIClip's internal calls, shared by the script side
// and the native bodies: the controls draw with the native style a GUIStyle carries, and groups push
// clip rectangles on the GUI state's clip stack; windows hand their function, style and skin to
// the window manager, which gives their rectangle back.
#include "OrvexEngine/Interop/GUIStyleCalls.h"

namespace Orvex {

struct GUICalls {
    using INTERNAL_CALL_DoLabel = void(const RectLayout* position, GUIContentLayout* content, void* style);
    using INTERNAL_CALL_DoButton = bool(const RectLayout* position, GUIContentLayout* content, void* style);
    using INTERNAL_CALL_DoWindow = void(int32_t id, const RectLayout* clientRect, ManagedObject* func,
                                        GUIContentLayout* title, GUIStyleLayout* style, ManagedObject* skin,
                                        bool forceRectOnLayout, RectLayout* value);
    using INTERNAL_get_color = void(ColorLayout* value);
    using INTERNAL_set_color = void(const ColorLayout* value);
    using set_changed = void(bool value);
    using set_depth = void(int32_t value);
    using get_blendMaterial = EngineObjectLayout*();
};

struct GUILayoutUtilityCalls {
    using Internal_GetWindowRect = void(int32_t windowID, RectLayout* value);
    using INTERNAL_CALL_Internal_MoveWindow = void(int32_t windowID, const RectLayout* r);
};

struct GUIClipCalls {
    using INTERNAL_CALL_Push = void(const RectLayout* screenRect, const Vector2Layout* scrollOffset,
                                    const Vector2Layout* renderOffset, bool resetOffset);
    using Pop = void();
    using INTERNAL_CALL_SetMatrix = void(const Matrix4x4Layout* m);
};

} // namespace Orvex
