// Runtime/IMGUI/GUIControls.h
#pragma once
// The controls the GUI implements natively: the label and the button, whose pressed state is the
// hot control.
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

namespace Orvex {

class GUIState;
struct GUIContent;
struct GUIStyle;

constexpr int32_t kButtonHint = 2001146706;

// Draws only in a repaint.
void DoLabel(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style);
// Whether the button was clicked: released over it after a press on it, or space while it has focus.
bool DoButton(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style);
bool DoButtonControl(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style,
                     int32_t controlID);

} // namespace Orvex
