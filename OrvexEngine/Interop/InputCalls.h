// OrvexEngine/Interop/InputCalls.h
#pragma once
// The function types of OrvexEngine.Input's internal calls, for the script side and the bodies alike.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

// The types below use managed strings through pointers, so this declaration is enough and the
// string's layout need not be included.
struct ManagedString;

// Each alias must agree with the native body registered under its text, because the call is made
// through a pointer of this type. GetTouch shows that the two can differ in form: the text lists
// just the index, while the function takes the result's address first.
struct InputCalls {
    using GetKeyInt = bool(int32_t keyCode);
    using GetKeyDownInt = bool(int32_t keyCode);
    using GetKeyUpInt = bool(int32_t keyCode);
    using GetAxis = float(ManagedString* name);
    using GetAxisRaw = float(ManagedString* name);
    using GetButtonDown = bool(ManagedString* name);
    using GetMouseButton = bool(int32_t button);
    using GetMouseButtonDown = bool(int32_t button);
    using GetMouseButtonUp = bool(int32_t button);
    using get_mousePosition = Vector3Layout();
    using get_mouseScrollDelta = Vector2Layout();
    using get_inputString = ManagedString*();
    using get_touchCount = int32_t();
    using GetTouch = void(TouchLayout* touch, int32_t index);
    using set_imeCompositionMode = void(int32_t mode);
    using get_compositionString = ManagedString*();
    using INTERNAL_set_compositionCursorPos = void(const Vector2Layout* position);
};

} // namespace Orvex
