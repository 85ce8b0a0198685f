// Platform/AppFramework/View.h
#pragma once
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/Layer.h"
#include "Platform/AppFramework/MessageTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class TouchEvent;
class TouchSet;
class Window;

// A rectangle of the interface: geometry (frame, bounds, centre, transform), a layer, subviews and
// touch handling. A superview does not own its subviews: whoever makes a view keeps it, and a view
// going away leaves its superview and lets its subviews go.
class View : public MessageTarget {
public:
    // Autoresizing bits; 18 is flexible width and height.
    enum AutoresizingMask : uint32_t {
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
        FlexibleSize = FlexibleWidth | FlexibleHeight,
    };
    static constexpr uint64_t AccessibilityTraitAllowsDirectInteraction = 1ull << 13;

    explicit View(const Rect& frame, Layer::Kind layerKind = Layer::Kind::Plain);
    ~View() override;

    // The bounding box of the bounds transformed about the centre, in the superview's coordinates.
    Rect GetFrame() const;
    // Sets centre and bounds size (the size taken back through the transform).
    void SetFrame(const Rect& frame);
    Rect GetBounds() const { return m_Bounds; }
    // A size change resizes the autoresizing subviews and asks for layout.
    void SetBounds(const Rect& bounds);
    Point GetCenter() const { return m_Center; }
    void SetCenter(Point center) { m_Center = center; }
    const AffineTransform& GetTransform() const { return m_Transform; }
    void SetTransform(const AffineTransform& transform) { m_Transform = transform; }

    float GetContentScaleFactor() const { return m_Layer.GetContentsScale(); }
    void SetContentScaleFactor(float scale) { m_Layer.SetContentsScale(scale); }
    uint32_t GetAutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(uint32_t mask) { m_AutoresizingMask = mask; }
    bool GetAutoresizesSubviews() const { return m_AutoresizesSubviews; }
    void SetAutoresizesSubviews(bool autoresizes) { m_AutoresizesSubviews = autoresizes; }

    // Lays out the subviews; the base does nothing. Called by LayoutIfNeeded.
    virtual void LayoutSubviews() {}
    void SetNeedsLayout() { m_NeedsLayout = true; }
    bool NeedsLayout() const { return m_NeedsLayout; }
    // Lays out this view when asked for, then its subviews the same way.
    void LayoutIfNeeded();

    View* GetSuperview() const { return m_Superview; }
    const std::vector<View*>& GetSubviews() const { return m_Subviews; }
    // The window the view is in (itself for a window), or null.
    virtual Window* GetWindow() const;
    // Moves the view here from any other superview, in front of its new siblings.
    void AddSubview(View& view);
    void RemoveFromSuperview();
    void BringSubviewToFront(View& view);
    bool IsDescendantOf(const View& view) const;

    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsUserInteractionEnabled() const { return m_UserInteractionEnabled; }
    void SetUserInteractionEnabled(bool enabled) { m_UserInteractionEnabled = enabled; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouchEnabled; }
    void SetMultipleTouchEnabled(bool enabled) { m_MultipleTouchEnabled = enabled; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool exclusive) { m_ExclusiveTouch = exclusive; }
    bool IsAccessibilityElement() const { return m_AccessibilityElement; }
    void SetAccessibilityElement(bool element) { m_AccessibilityElement = element; }
    uint64_t GetAccessibilityTraits() const { return m_AccessibilityTraits; }
    void SetAccessibilityTraits(uint64_t traits) { m_AccessibilityTraits = traits; }

    Layer& GetLayer() { return m_Layer; }
    const Layer& GetLayer() const { return m_Layer; }

    // Touch handlers; the base passes the touches on to the superview.
    virtual void TouchesBegan(const TouchSet& touches, const TouchEvent& event);
    virtual void TouchesMoved(const TouchSet& touches, const TouchEvent& event);
    virtual void TouchesEnded(const TouchSet& touches, const TouchEvent& event);
    virtual void TouchesCancelled(const TouchSet& touches, const TouchEvent& event);

    // The deepest visible, interacting view at the point (in this view's coordinates), front-most
    // first; null when the point is outside.
    virtual View* HitTest(Point point);
    bool PointInside(Point point) const { return m_Bounds.Contains(point); }

    // Between this view's coordinates and another's; null stands for the window's coordinates.
    Point ConvertPointTo(Point point, const View* to) const;
    Point ConvertPointFrom(Point point, const View* from) const;
    Rect ConvertRectFrom(const Rect& rect, const View* from) const;

    // UIView's animations switch; rotations read it. Process-wide.
    static void SetAnimationsEnabled(bool enabled);
    static bool AreAnimationsEnabled();

private:
    Point ToSuperview(Point point) const;
    Point FromSuperview(Point point) const;
    Point ToWindow(Point point) const;
    Point FromWindow(Point point) const;
    void ResizeSubviews(Size oldSize);
    void Autoresize(Size superviewDelta);

    Layer m_Layer;
    Rect m_Bounds;
    Point m_Center;
    AffineTransform m_Transform;
    uint32_t m_AutoresizingMask = 0;
    bool m_AutoresizesSubviews = true;
    bool m_NeedsLayout = true;
    View* m_Superview = nullptr;
    std::vector<View*> m_Subviews;
    bool m_Hidden = false;
    bool m_UserInteractionEnabled = true;
    bool m_MultipleTouchEnabled = false;
    bool m_ExclusiveTouch = false;
    bool m_AccessibilityElement = false;
    uint64_t m_AccessibilityTraits = 0;
};

} // namespace Orvex
