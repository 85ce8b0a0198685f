/*
 * Turns a stack of nested clips and a GUI matrix into the pointer position, visible rectangle and
 * device state of the current event. BeginOnGUI records the pointer in GUI space and puts down the
 * top-level clip; Push, Pop and SetMatrix then change the state and end in Apply, which derives
 * everything again from that recorded pointer. EndOnGUI removes the top-level clip and restores
 * the event. The state and the event belong to the caller, who must bracket pushes and pops
 * between BeginOnGUI and EndOnGUI.
 */
#include "Runtime/IMGUI/GUIClip.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUIClipTexture.h"
#include "Runtime/IMGUI/InputEvent.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// The inverse GUI matrix applied to (x, y, 0, 1) with the projective divide.
GUIClipPoint ThroughInverse(const Matrix4x4f& inverse, const GUIClipPoint& point) {
    // The matrix is stored by columns, so m[12] and m[13] hold the translation. The third column
    // is left out because z is 0.
    const float* m = inverse.m_Data;
    const float w = m[3] * point.x + m[7] * point.y + m[15];
    // A point whose w is almost zero has no finite image; it becomes (0, 0) instead of a division
    // by zero.
    if (std::fabs(w) <= 1e-7f)
        return {};
    return {(m[0] * point.x + m[4] * point.y + m[12]) / w, (m[1] * point.x + m[5] * point.y + m[13]) / w};
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// a shared edge is inside one neighbour only. An empty rectangle contains nothing.
bool Contains(const Rectf& rect, const GUIClipPoint& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// One axis of a push: the child's start and length cut to the parent, and the scroll it keeps.
void ClipAxis(float parentStart, float parentLength, float parentScroll, float childStart, float childLength,
              float& start, float& length, float& scroll) {
    // With a parent at 100, 200 long and unscrolled, a child at -30 with length 80 would start at
    // 70. It is cut to start at 100, its scroll drops by 30, and its end stays at 150, leaving a
    // length of 50. Local 0 still lies at 70, so cutting the clip does not move its content.
    float left = parentStart + parentScroll + childStart;
    if (left < parentStart) {
        scroll -= parentStart - left;
        left = parentStart;
    }
    // The end is measured from the uncut start; using the cut one would push it outwards by the
    // amount cut off.
    const float right = std::min(parentStart + parentScroll + childStart + childLength, parentStart + parentLength);
    start = left;
    // A child wholly past either end of its parent gets length 0, never a negative one.
    length = std::max(right, left) - left;
}

// A point p of the clip's local coordinates lands on the target pixel matrix x (p + clip origin +
// scroll), counted from the target's top-left corner downwards; the clip's snapped size scales the
// pixel rectangle and its projection alike, so it cancels out and is not needed here.
void LoadRepaintDevice(const GUIClipState& state, const GUIClipEntry& top) {
    GfxDevice& device = GetGfxDevice();
    // Only the clip's origin is snapped to a whole pixel, halves going up; the scroll is added
    // unrounded in the translation below.
    const float x = std::floor(top.physicalRect.x - top.renderOffset.x + 0.5f);
    const float y = std::floor(top.physicalRect.y - top.renderOffset.y + 0.5f);
    // The window's rectangle gives the target size unless a render texture is active, whose own
    // size then replaces it.
    Rectf target = GetModuleInterface<RenderLoopServices>().GetWindowRect();
    if (const RenderTexture* active = device.GetActiveRenderTexture())
        target = Rectf{0.0f, 0.0f, static_cast<float>(active->GetWidth()), static_cast<float>(active->GetHeight())};
    SetViewportFromRect(device, Rectf{0.0f, 0.0f, target.width, target.height});
    Matrix4x4f projection;
    projection.SetOrtho(0.0f, target.width, target.height, 0.0f, -1.0f, 100.0f);
    projection.MultiplyBy(state.matrix);
    projection.Translate(Vector3f(x + top.scrollOffset.x, y + top.scrollOffset.y, 0.0f));
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    // The GUI matrix and the clip's origin sit in the projection, and the view stays identity, to
    // keep them out of the eye-space position. The clip texture's coordinates are generated from
    // that position and matched against visibleRect, which is in local coordinates; moving either
    // into the view would misplace the clipping.
    device.SetViewMatrix(identity.SetIdentity());
    SetGUIClipTextureMatrix(state.visibleRect);
}

} // namespace

GUIClipEntry GUIClip::TopLevelEntry() {
    // The origin -10000 and the scroll 10000 add up to 0, which leaves coordinates unchanged while
    // the clip reaches from -10000 to 30000 on both axes.
    return {Rectf{-10000.0f, -10000.0f, 40000.0f, 40000.0f}, {10000.0f, 10000.0f}, {0.0f, 0.0f}};
}

void GUIClip::BeginOnGUI(GUIClipState& state, InputEvent& event) {
    state.absoluteMousePosition = {event.mousePositionX, event.mousePositionY};
    state.absoluteLastMousePosition = {event.mousePositionX - event.deltaX, event.mousePositionY - event.deltaY};
    state.matrix.SetIdentity();
    state.inverseMatrix.SetIdentity();
    // Replaces whatever an earlier event left on the stack. The matrices are reset first because
    // Apply reads the inverse.
    state.stack.assign(1, TopLevelEntry());
    Apply(state, event);
}

void GUIClip::EndOnGUI(GUIClipState& state, InputEvent& event) {
    if (state.stack.size() != 1 && event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed) {
        if (state.stack.empty()) {
            ReportError(0, "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are "
                           "balanced)");
            return;
        }
        ReportError(0, "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are "
                       "balanced)");
    }
    // Takes off one entry only; after too many pushes the rest stay until the next BeginOnGUI.
    if (!state.stack.empty())
        state.stack.pop_back();
    event.mousePositionX = state.absoluteMousePosition.x;
    event.mousePositionY = state.absoluteMousePosition.y;
    event.deltaX = state.absoluteMousePosition.x - state.absoluteLastMousePosition.x;
    event.deltaY = state.absoluteMousePosition.y - state.absoluteLastMousePosition.y;
}

void GUIClip::Push(GUIClipState& state, InputEvent& event, const Rectf& screenRect,
                   const GUIClipPoint& scrollOffset, const GUIClipPoint& renderOffset, bool resetOffset) {
    if (state.stack.empty()) {
        ReportError(0, "GUIClip pushing empty stack not allowed.");
        return;
    }
    // This reference points into the vector and may dangle after push_back, so the entry is
    // finished before it is pushed.
    const GUIClipEntry& top = state.stack.back();
    GUIClipEntry entry;
    entry.scrollOffset = scrollOffset;
    ClipAxis(top.physicalRect.x, top.physicalRect.width, top.scrollOffset.x, screenRect.x, screenRect.width,
             entry.physicalRect.x, entry.physicalRect.width, entry.scrollOffset.x);
    ClipAxis(top.physicalRect.y, top.physicalRect.height, top.scrollOffset.y, screenRect.y, screenRect.height,
             entry.physicalRect.y, entry.physicalRect.height, entry.scrollOffset.y);
    // Resetting puts the clip's origin and scroll into the render offset, where painting cancels
    // them. With origin 50, scroll -10 and no extra offset, the offset is 40, and local 0 is
    // painted at 50 - 40 - 10 = 0, the target's edge. Otherwise offsets add up from parent to
    // child.
    if (resetOffset)
        entry.renderOffset = {entry.scrollOffset.x + entry.physicalRect.x + renderOffset.x,
                              entry.scrollOffset.y + entry.physicalRect.y + renderOffset.y};
    else
        entry.renderOffset = {top.renderOffset.x + renderOffset.x, top.renderOffset.y + renderOffset.y};
    state.stack.push_back(entry);
    Apply(state, event);
}

void GUIClip::Pop(GUIClipState& state, InputEvent& event) {
    // The top-level clip cannot be popped here, so Apply still finds an entry.
    if (state.stack.size() < 2) {
        ReportError(0, "Invalid GUIClip stack popping");
        return;
    }
    state.stack.pop_back();
    Apply(state, event);
}

void GUIClip::SetMatrix(GUIClipState& state, InputEvent& event, const Matrix4x4f& matrix) {
    Matrix4x4f inverse;
    // The inverse goes into a local first, so a failure leaves both stored matrices as they were
    // and still matching.
    if (!InvertMatrix4x4Full(matrix, inverse)) {
        ReportError(0, "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did "
                       "you scale by 0 on Z-axis?");
        return;
    }
    state.matrix = matrix;
    state.inverseMatrix = inverse;
    // Apply needs a top clip; without one the matrices are just stored.
    if (!state.stack.empty())
        Apply(state, event);
}

GUIClipPoint GUIClip::Unclip(const GUIClipState& state, const GUIClipPoint& point) {
    if (state.stack.empty())
        return {};
    const GUIClipEntry& top = state.stack.back();
    const GUIClipPoint local = ThroughInverse(state.inverseMatrix, point);
    // For a clip at 100 with scroll -30 and an identity matrix, GUI position 120 becomes 120 - 100
    // + 30 = 50.
    return {local.x - top.physicalRect.x - top.scrollOffset.x, local.y - top.physicalRect.y - top.scrollOffset.y};
}

// Needs a non-empty stack. It starts from the absolute positions, not the event's current ones, so
// repeated calls do not pile up offsets.
void GUIClip::Apply(GUIClipState& state, InputEvent& event) {
    const GUIClipEntry& top = state.stack.back();
    const GUIClipPoint position = Unclip(state, state.absoluteMousePosition);
    // Tested in GUI space with the matrix undone, because physicalRect is not in local
    // coordinates.
    state.mouseInside = Contains(top.physicalRect, ThroughInverse(state.inverseMatrix, state.absoluteMousePosition));
    event.mousePositionX = position.x;
    event.mousePositionY = position.y;
    // A scroll-wheel event keeps its delta; for the others it is the difference of two unclipped
    // points, so the matrix's scale applies to it.
    if (event.type != InputEvent::kScrollWheel) {
        const GUIClipPoint last = Unclip(state, state.absoluteLastMousePosition);
        event.deltaX = position.x - last.x;
        event.deltaY = position.y - last.y;
    }
    // Scroll -30 and width 50 make local x from 30 to 80 visible.
    state.visibleRect = {-top.scrollOffset.x, -top.scrollOffset.y, top.physicalRect.width, top.physicalRect.height};
    if (event.type == InputEvent::kRepaint)
        LoadRepaintDevice(state, top);
}

} // namespace Orvex
