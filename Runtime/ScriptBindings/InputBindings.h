// Runtime/ScriptBindings/InputBindings.h
// The native bodies of the scripts' Input class: keys, axes, the emulated mouse, the published
// touches and the composition state, read from the input manager and the touch layer.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;

// Codes 1 to 569; 0 answers false; any other code raises OrvexException "Invalid KeyCode enum.".
bool Input_GetKeyInt(int32_t keyCode);
bool Input_GetKeyDownInt(int32_t keyCode);
bool Input_GetKeyUpInt(int32_t keyCode);
float Input_GetAxis(ManagedString* name);
float Input_GetAxisRaw(ManagedString* name);
bool Input_GetButtonDown(ManagedString* name);
// Key 323 + button; buttons whose key is outside the table answer false.
bool Input_GetMouseButton(int32_t button);
bool Input_GetMouseButtonDown(int32_t button);
bool Input_GetMouseButtonUp(int32_t button);
Vector3Layout Input_get_mousePosition();
Vector2Layout Input_get_mouseScrollDelta();
ManagedString* Input_get_inputString();
int32_t Input_get_touchCount();
// Raises "Index out of bounds." for an index outside the published touches and "Internal error."
// when the touch cannot be copied.
void Input_GetTouch(TouchLayout* touch, int32_t index);
void Input_set_imeCompositionMode(int32_t mode);
ManagedString* Input_get_compositionString();
void Input_INTERNAL_set_compositionCursorPos(const Vector2Layout* position);

// The 17 calls, by their names without parameter lists.
void RegisterInputInternalCalls();
// Makes RegisterInputInternalCalls the registration of the class Input; before the runtime starts.
void InstallInputInternalCalls();

} // namespace Orvex
