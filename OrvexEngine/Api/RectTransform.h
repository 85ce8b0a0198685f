// OrvexEngine/Api/RectTransform.h
#pragma once
// OrvexEngine.RectTransform for compiled game code: a UI element's rectangle, anchors, anchored
// position, size delta and pivot, the placements built on them (corners, inset from a parent edge,
// size along an axis with the current anchors), and the event that asks the drivers of a rect
// transform to re-apply what they control; with the tracker drivers tell, which keeps nothing.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/RectTransformClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"

namespace OrvexEngine {

// OrvexEngine.RectTransform/Edge and /Axis.
enum class RectTransformEdge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
// The slash marks a type nested in a managed class; in C++ the enum stands at namespace level, so
// its managed name has to be spelled out here.
template <>
inline constexpr const char* kManagedName<RectTransformEdge> = "OrvexEngine.RectTransform/Edge";
// The numbers cross to the engine as they are, through a cast to int32_t, so they must not be
// reordered.
enum class RectTransformAxis : int32_t { Horizontal = 0, Vertical = 1 };
template <>
inline constexpr const char* kManagedName<RectTransformAxis> = "OrvexEngine.RectTransform/Axis";

// Declared early because RectTransform's event methods take a pointer to it, while its own Invoke
// takes a RectTransform by value.
struct ReapplyDrivenProperties;

// A handle on the engine's object: each instance method opens its frame, then forwards through
// Members(). A getter and its setter share a name and differ by argument, so pivot() reads and
// pivot(value) writes. Setters are const because they change the engine's object and not the
// handle. Getters return copies, so to change one component, read the vector, edit it and pass it
// back; editing the returned value alone changes nothing in the engine.
class RectTransform : public Transform {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "RectTransform";
    // The cast is not checked at run time, so the caller must already know that the object is a
    // rect transform. A null pointer stays null through the cast.
    static RectTransform FromManagedReference(Orvex::ManagedObject* object) {
        return RectTransform(static_cast<Layout*>(object));
    }

    using Transform::Transform;

    // Has no setter; the rectangle is changed through the anchors, size delta, pivot and the
    // placement methods below.
    Orvex::RectLayout rect() const {
        EngineFrame<"RectTransform", "get_rect", 0> frame;
        return Members().GetRect();
    }
    Orvex::Vector2Layout anchorMin() const {
        EngineFrame<"RectTransform", "get_anchorMin", 0> frame;
        return Members().GetAnchorMin();
    }
    void anchorMin(Orvex::Vector2Layout value) const {
        EngineFrame<"RectTransform", "set_anchorMin", 1> frame;
        Members().SetAnchorMin(value);
    }
    Orvex::Vector2Layout anchorMax() const {
        EngineFrame<"RectTransform", "get_anchorMax", 0> frame;
        return Members().GetAnchorMax();
    }
    void anchorMax(Orvex::Vector2Layout value) const {
        EngineFrame<"RectTransform", "set_anchorMax", 1> frame;
        Members().SetAnchorMax(value);
    }
    Orvex::Vector2Layout anchoredPosition() const {
        EngineFrame<"RectTransform", "get_anchoredPosition", 0> frame;
        return Members().GetAnchoredPosition();
    }
    void anchoredPosition(Orvex::Vector2Layout value) const {
        EngineFrame<"RectTransform", "set_anchoredPosition", 1> frame;
        Members().SetAnchoredPosition(value);
    }
    Orvex::Vector2Layout sizeDelta() const {
        EngineFrame<"RectTransform", "get_sizeDelta", 0> frame;
        return Members().GetSizeDelta();
    }
    void sizeDelta(Orvex::Vector2Layout value) const {
        EngineFrame<"RectTransform", "set_sizeDelta", 1> frame;
        Members().SetSizeDelta(value);
    }
    Orvex::Vector2Layout pivot() const {
        EngineFrame<"RectTransform", "get_pivot", 0> frame;
        return Members().GetPivot();
    }
    void pivot(Orvex::Vector2Layout value) const {
        EngineFrame<"RectTransform", "set_pivot", 1> frame;
        Members().SetPivot(value);
    }
    // An array of at least four Vector3.
    void GetLocalCorners(Orvex::ManagedArray* corners) const {
        EngineFrame<"RectTransform", "GetLocalCorners", 1> frame;
        Members().GetLocalCorners(corners);
    }
    // Writes into the caller's array as GetLocalCorners does, so one array can be reused from call
    // to call.
    void GetWorldCorners(Orvex::ManagedArray* corners) const {
        EngineFrame<"RectTransform", "GetWorldCorners", 1> frame;
        Members().GetWorldCorners(corners);
    }
    // The edge crosses as its number, so Top arrives as 2. The frame counts three arguments, the
    // edge, the inset and the size.
    void SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size) const {
        EngineFrame<"RectTransform", "SetInsetAndSizeFromParentEdge", 3> frame;
        Members().SetInsetAndSizeFromParentEdge(static_cast<int32_t>(edge), inset, size);
    }
    // Horizontal crosses as 0 and Vertical as 1; one call sets the size along one axis, so setting
    // both takes two calls.
    void SetSizeWithCurrentAnchors(RectTransformAxis axis, float size) const {
        EngineFrame<"RectTransform", "SetSizeWithCurrentAnchors", 2> frame;
        Members().SetSizeWithCurrentAnchors(static_cast<int32_t>(axis), size);
    }
    Orvex::Vector2Layout GetParentSize() const {
        EngineFrame<"RectTransform", "GetParentSize", 0> frame;
        return Members().GetParentSize();
    }

    // The event is static, so a subscriber is not tied to one rect transform and has to look at
    // the argument it receives to see which one is meant. The bodies of this pair follow the
    // delegate type, which is still incomplete here.
    static void add_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    static void remove_reapplyDrivenProperties(ReapplyDrivenProperties* value);
    // What the engine calls when a rect transform's drivers must re-apply their properties.
    static void SendReapplyDrivenProperties(RectTransform driven) {
        // Being static, it takes the transform as an argument and hands on the underlying object,
        // not the C++ handle.
        EngineFrame<"RectTransform", "SendReapplyDrivenProperties", 1> frame;
        Orvex::RectTransformLayout::SendReapplyDrivenProperties(driven.GetLayout());
    }

private:
    // Layout is the general EngineObjectLayout, so the rect transform's own operations need this
    // typed view of the same object. The static event methods have no instance and name
    // RectTransformLayout directly.
    Orvex::RectTransformLayout& Members() const { return MembersAs<Orvex::RectTransformLayout>(); }
};

// OrvexEngine.RectTransform/ReapplyDrivenProperties: the driven rect transform, no result.
struct ReapplyDrivenProperties : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "RectTransform/ReapplyDrivenProperties";
    // Unlike RectTransform, this type is the managed object itself, used by pointer, so this is
    // the delegate to invoke. The argument is unwrapped to its layout pointer before the call.
    void Invoke(RectTransform driven) const { InvokeEngineDelegate(this, driven.GetLayout()); }
};
// Specialised on the pointer type, since that is how the delegate appears in the signatures of the
// add and remove methods.
template <>
inline constexpr const char* kManagedName<ReapplyDrivenProperties*> =
    "OrvexEngine.RectTransform/ReapplyDrivenProperties";

// Defined after the delegate so that value is a complete type, which its conversion to the
// ManagedDelegate base requires.
inline void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* value) {
    EngineFrame<"RectTransform", "add_reapplyDrivenProperties", 1> frame;
    Orvex::RectTransformLayout::AddReapplyDrivenProperties(value);
}
inline void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* value) {
    EngineFrame<"RectTransform", "remove_reapplyDrivenProperties", 1> frame;
    Orvex::RectTransformLayout::RemoveReapplyDrivenProperties(value);
}

// OrvexEngine.DrivenTransformProperties: which of a rect transform's values a driver controls.
enum class DrivenTransformProperties : int32_t {
    None = 0,
    // Sets all 32 bits, including those with no name here, so it is not equal to the named flags
    // combined, which make 65534. Test for a flag with a bitwise and, not by comparing with All.
    All = -1,
    // The single flags start at bit 1, with the value 2; bit 0 has no name of its own.
    AnchoredPositionX = 1 << 1,
    AnchoredPositionY = 1 << 2,
    AnchoredPositionZ = 1 << 3,
    // One bit covers the whole rotation, whereas position, scale, anchors, size and pivot have a
    // bit for each component.
    Rotation = 1 << 4,
    ScaleX = 1 << 5,
    ScaleY = 1 << 6,
    ScaleZ = 1 << 7,
    AnchorMinX = 1 << 8,
    AnchorMinY = 1 << 9,
    AnchorMaxX = 1 << 10,
    AnchorMaxY = 1 << 11,
    SizeDeltaX = 1 << 12,
    SizeDeltaY = 1 << 13,
    PivotX = 1 << 14,
    PivotY = 1 << 15,
    // Combined values follow the single flags they are built from: 2 | 4 gives 6 here, and adding
    // the Z flag, 8, gives 14 for AnchoredPosition3D.
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchoredPosition3D = AnchoredPosition | AnchoredPositionZ,
    Scale = ScaleX | ScaleY | ScaleZ,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    // Covers both components of both anchors: 768 | 3072 is 3840.
    Anchors = AnchorMin | AnchorMax,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
};
template <>
inline constexpr const char* kManagedName<DrivenTransformProperties> = "OrvexEngine.DrivenTransformProperties";

// OrvexEngine.DrivenRectTransformTracker: both operations do nothing, as the engine keeps no record
// of drivers; drivers hear reapplyDrivenProperties instead.
class DrivenRectTransformTracker : public Orvex::DrivenRectTransformTrackerLayout {
public:
    static constexpr const char* kClassName = "DrivenRectTransformTracker";

    // Opens no frame, unlike the RectTransform methods. The handles are unwrapped and the flags
    // cross as a plain number, so All arrives as -1.
    void Add(Object driver, RectTransform rectTransform, DrivenTransformProperties drivenProperties) {
        Orvex::DrivenRectTransformTrackerLayout::Add(driver.GetLayout(), rectTransform.GetLayout(),
                                                     static_cast<int32_t>(drivenProperties));
    }
    // The base class name is required: a bare Clear() would find this method again and recurse
    // without end.
    void Clear() { Orvex::DrivenRectTransformTrackerLayout::Clear(); }
};

} // namespace OrvexEngine

// Pick tells each getter from the setter of the same name by its signature; rect and the placement
// methods have one form and need none. A changed parameter type has to be changed here too.
ORVEX_API_MEMBERS(
    RectTransform, Method<"add_reapplyDrivenProperties">(&RectTransform::add_reapplyDrivenProperties),
    Method<"remove_reapplyDrivenProperties">(&RectTransform::remove_reapplyDrivenProperties),
    Method<"SendReapplyDrivenProperties">(&RectTransform::SendReapplyDrivenProperties), Getter<"get_rect">(&RectTransform::rect),
    Getter<"get_anchorMin">(Pick<Orvex::Vector2Layout() const>(&RectTransform::anchorMin)),
    Setter<"set_anchorMin">(Pick<void(Orvex::Vector2Layout) const>(&RectTransform::anchorMin)),
    Getter<"get_anchorMax">(Pick<Orvex::Vector2Layout() const>(&RectTransform::anchorMax)),
    Setter<"set_anchorMax">(Pick<void(Orvex::Vector2Layout) const>(&RectTransform::anchorMax)),
    Getter<"get_anchoredPosition">(Pick<Orvex::Vector2Layout() const>(&RectTransform::anchoredPosition)),
    Setter<"set_anchoredPosition">(Pick<void(Orvex::Vector2Layout) const>(&RectTransform::anchoredPosition)),
    Getter<"get_sizeDelta">(Pick<Orvex::Vector2Layout() const>(&RectTransform::sizeDelta)),
    Setter<"set_sizeDelta">(Pick<void(Orvex::Vector2Layout) const>(&RectTransform::sizeDelta)),
    Getter<"get_pivot">(Pick<Orvex::Vector2Layout() const>(&RectTransform::pivot)),
    Setter<"set_pivot">(Pick<void(Orvex::Vector2Layout) const>(&RectTransform::pivot)),
    Method<"GetLocalCorners">(&RectTransform::GetLocalCorners), Method<"GetWorldCorners">(&RectTransform::GetWorldCorners),
    Method<"SetInsetAndSizeFromParentEdge">(&RectTransform::SetInsetAndSizeFromParentEdge),
    Method<"SetSizeWithCurrentAnchors">(&RectTransform::SetSizeWithCurrentAnchors),
    Method<"GetParentSize">(&RectTransform::GetParentSize))
ORVEX_API_MEMBERS(ReapplyDrivenProperties, Method<"Invoke">(&ReapplyDrivenProperties::Invoke))
ORVEX_API_MEMBERS(
    DrivenRectTransformTracker,
    DeclaredInstance<"Add", void(Object, RectTransform, DrivenTransformProperties) const, DrivenRectTransformTracker>(),
    DeclaredInstance<"Clear", void() const, DrivenRectTransformTracker>())
