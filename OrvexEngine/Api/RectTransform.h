// OrvexEngine/Api/RectTransform.h
#pragma once
// OrvexEngine.RectTransform for compiled game code: a UI element's rectangle, anchors, anchored
// position, size delta and pivot, and the placements built on them (corners, inset from a parent
// edge, size along an axis with the current anchors).
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/RectTransformClass.h"

namespace OrvexEngine {

// OrvexEngine.RectTransform/Edge and /Axis.
enum class RectTransformEdge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };
template <>
inline constexpr const char* kManagedName<RectTransformEdge> = "OrvexEngine.RectTransform/Edge";
enum class RectTransformAxis : int32_t { Horizontal = 0, Vertical = 1 };
template <>
inline constexpr const char* kManagedName<RectTransformAxis> = "OrvexEngine.RectTransform/Axis";

class RectTransform : public Transform {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "RectTransform";
    static RectTransform FromManagedReference(Orvex::ManagedObject* object) {
        return RectTransform(static_cast<Layout*>(object));
    }

    using Transform::Transform;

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
    void GetWorldCorners(Orvex::ManagedArray* corners) const {
        EngineFrame<"RectTransform", "GetWorldCorners", 1> frame;
        Members().GetWorldCorners(corners);
    }
    void SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size) const {
        EngineFrame<"RectTransform", "SetInsetAndSizeFromParentEdge", 3> frame;
        Members().SetInsetAndSizeFromParentEdge(static_cast<int32_t>(edge), inset, size);
    }
    void SetSizeWithCurrentAnchors(RectTransformAxis axis, float size) const {
        EngineFrame<"RectTransform", "SetSizeWithCurrentAnchors", 2> frame;
        Members().SetSizeWithCurrentAnchors(static_cast<int32_t>(axis), size);
    }
    Orvex::Vector2Layout GetParentSize() const {
        EngineFrame<"RectTransform", "GetParentSize", 0> frame;
        return Members().GetParentSize();
    }

private:
    Orvex::RectTransformLayout& Members() const { return MembersAs<Orvex::RectTransformLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    RectTransform, Getter<"get_rect">(&RectTransform::rect),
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
