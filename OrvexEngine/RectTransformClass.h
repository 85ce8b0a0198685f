// OrvexEngine/RectTransformClass.h
// OrvexEngine.RectTransform in the engine assembly, with its Edge and Axis enumerations: the
// rectangle and the five layout values, each crossing by reference through one internal call, and
// the placements computed from them on the script side (corners, inset from a parent edge, size
// along an axis), and the process-wide event that asks drivers to re-apply what they control; with
// the driven-properties tracker, which records nothing in this engine.
#pragma once
#include "OrvexEngine/Interop/TransformMembers.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
class ManagedInternalCallBinding;
struct ManagedArray;
struct ManagedDelegate;

struct RectTransformLayout : TransformMembers {
    // OrvexEngine.RectTransform/Edge and /Axis.
    enum Edge : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
    enum Axis : int32_t { kHorizontal = 0, kVertical = 1 };

    RectLayout GetRect();
    Vector2Layout GetAnchorMin();
    void SetAnchorMin(Vector2Layout value);
    Vector2Layout GetAnchorMax();
    void SetAnchorMax(Vector2Layout value);
    Vector2Layout GetAnchoredPosition();
    void SetAnchoredPosition(Vector2Layout value);
    Vector2Layout GetSizeDelta();
    void SetSizeDelta(Vector2Layout value);
    Vector2Layout GetPivot();
    void SetPivot(Vector2Layout value);

    // Bottom-left, top-left, top-right, bottom-right; an array of fewer than four is reported.
    void GetLocalCorners(ManagedArray* corners);
    void GetWorldCorners(ManagedArray* corners);
    // Four separate changes: anchor min, anchor max, size delta, anchored position.
    void SetInsetAndSizeFromParentEdge(int32_t edge, float inset, float size);
    void SetSizeWithCurrentAnchors(int32_t axis, float size);
    // (0, 0) without a parent rect transform.
    Vector2Layout GetParentSize();

    static void AddReapplyDrivenProperties(ManagedDelegate* value);
    static void RemoveReapplyDrivenProperties(ManagedDelegate* value);
    // What the engine calls by name: the subscribers with the driven rect transform, nothing
    // without any; a subscriber's exception goes on to the caller.
    static void SendReapplyDrivenProperties(EngineObjectLayout* driven);

private:
    Vector2Layout GetVector(ManagedInternalCallBinding& binding);
    void SetVector(ManagedInternalCallBinding& binding, Vector2Layout value);
    bool FillLocalCorners(ManagedArray* corners, const char* message);
};

// OrvexEngine.DrivenRectTransformTracker: drivers say what they control; nothing keeps it.
struct DrivenRectTransformTrackerLayout {
    void Add(EngineObjectLayout* /*driver*/, EngineObjectLayout* /*rectTransform*/, int32_t /*drivenProperties*/) {}
    void Clear() {}
};

// After the object hierarchy, the Transform class and the value types.
void DefineRectTransformClass(ManagedImage& image);

} // namespace Orvex
