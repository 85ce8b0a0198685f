// Runtime/IMGUI/GUIClip.h
// The immediate-mode GUI's stack of nested clipping rectangles and its matrix: the top clip is the
// local coordinate system controls draw and hit-test in, so every push and pop rewrites the current
// event's pointer into it and recomputes what is visible.
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"

#include <vector>

namespace Orvex {

struct InputEvent;

struct GUIClipPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const GUIClipPoint&) const = default;
};

struct GUIClipEntry {
    // Where the clip lies in GUI space, already cut to its parent.
    Rectf physicalRect;
    GUIClipPoint scrollOffset;
    // Subtracted from positions when painting.
    GUIClipPoint renderOffset;
};

struct GUIClipState {
    std::vector<GUIClipEntry> stack;
    Matrix4x4f matrix;
    Matrix4x4f inverseMatrix;
    // The event's pointer in GUI space as the event began, and where it was before its delta.
    GUIClipPoint absoluteMousePosition;
    GUIClipPoint absoluteLastMousePosition;
    // The top clip in its own local coordinates.
    Rectf visibleRect;
    bool mouseInside = false;
};

class GUIClip {
public:
    // The top-level clip: local coordinates equal GUI space.
    static GUIClipEntry TopLevelEntry();

    static void BeginOnGUI(GUIClipState& state, InputEvent& event);
    // Logs an unbalanced stack (except in ignored or used events), removes the top-level clip and
    // gives the event back its GUI-space pointer.
    static void EndOnGUI(GUIClipState& state, InputEvent& event);
    static void Push(GUIClipState& state, InputEvent& event, const Rectf& screenRect,
                     const GUIClipPoint& scrollOffset, const GUIClipPoint& renderOffset, bool resetOffset);
    static void Pop(GUIClipState& state, InputEvent& event);
    // A matrix without an inverse is logged and ignored.
    static void SetMatrix(GUIClipState& state, InputEvent& event, const Matrix4x4f& matrix);
    // After an exception in OnGUI.
    static void Clear(GUIClipState& state) { state.stack.clear(); }
    // A GUI-space point in the top clip's local coordinates; (0, 0) with no clip.
    static GUIClipPoint Unclip(const GUIClipState& state, const GUIClipPoint& point);

private:
    // In a repaint also loads the device: the whole target as viewport and a projection that puts
    // the top clip's local coordinates on their pixels, and the clip texture's matrix.
    static void Apply(GUIClipState& state, InputEvent& event);
};

} // namespace Orvex
