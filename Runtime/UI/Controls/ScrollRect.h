// Runtime/UI/Controls/ScrollRect.h
#pragma once
// Makes a content rectangle scrollable inside the component's own rectangle by dragging and by the
// wheel: the content is kept over the view (freely, with a rubber band, or clamped), moves on with
// inertia after a drag, springs back, keeps two scrollbars in step and reports its normalized
// position.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Runtime/UI/Core/CanvasElement.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace OrvexEngine::UI {

struct Scrollbar;

struct ScrollRect : EventSystems::UIBehaviour {
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // OrvexEngine.UI.ScrollRect/ScrollRectEvent: an event of one Vector2.
    struct ScrollRectEvent : Orvex::OrvexEventLayout {};
    // OrvexAction<float>: a scrollbar's value handed to the matching axis.
    struct ScrollbarListener : Game::Delegate<void(float)> {};
    // An axis-aligned box of the view's local space: centre and half-extents.
    using Bounds = Orvex::BoundsLayout;

    RectTransform m_Content;
    bool m_Horizontal;
    bool m_Vertical;
    // A MovementType, stored as its number.
    int32_t m_MovementType;
    float m_Elasticity;
    bool m_Inertia;
    float m_DecelerationRate;
    float m_ScrollSensitivity;
    Scrollbar* m_HorizontalScrollbar;
    Scrollbar* m_VerticalScrollbar;
    ScrollRectEvent* m_OnValueChanged;
    Orvex::Vector2Layout m_PointerStartLocalCursor;
    Orvex::Vector2Layout m_ContentStartPosition;
    RectTransform m_ViewRect;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Orvex::Vector2Layout m_Velocity;
    bool m_Dragging;
    Orvex::Vector2Layout m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout;
    Game::ArrayOf<Orvex::Vector3Layout>* m_Corners;
    // The scrollbars' listeners, made once so that each can be taken off again.
    ScrollbarListener* m_HorizontalListener;
    ScrollbarListener* m_VerticalListener;

    void Construct();
    RectTransform content() { return m_Content; }
    void content(RectTransform value) { m_Content = value; }
    bool horizontal() { return m_Horizontal; }
    void horizontal(bool value) { m_Horizontal = value; }
    bool vertical() { return m_Vertical; }
    void vertical(bool value) { m_Vertical = value; }
    MovementType movementType() { return static_cast<MovementType>(m_MovementType); }
    void movementType(MovementType value) { m_MovementType = static_cast<int32_t>(value); }
    float elasticity() { return m_Elasticity; }
    void elasticity(float value) { m_Elasticity = value; }
    bool inertia() { return m_Inertia; }
    void inertia(bool value) { m_Inertia = value; }
    float decelerationRate() { return m_DecelerationRate; }
    void decelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() { return m_ScrollSensitivity; }
    void scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Scrollbar* horizontalScrollbar() { return m_HorizontalScrollbar; }
    // Moves the listener from the old scrollbar to the new one.
    void horizontalScrollbar(Scrollbar* value);
    Scrollbar* verticalScrollbar() { return m_VerticalScrollbar; }
    void verticalScrollbar(Scrollbar* value);
    ScrollRectEvent* onValueChanged() { return m_OnValueChanged; }
    void onValueChanged(ScrollRectEvent* value) { m_OnValueChanged = value; }
    Orvex::Vector2Layout velocity() { return m_Velocity; }
    void velocity(Orvex::Vector2Layout value) { m_Velocity = value; }
    RectTransform viewRect();

    void Rebuild(CanvasUpdate executing);
    Transform transform();
    bool IsDestroyed();
    void OnEnable();
    void OnDisable();
    // The base test, and a live content to move.
    bool IsActive();
    void StopMovement() { m_Velocity = {0.0F, 0.0F}; }

    void OnScroll(EventSystems::PointerEventData* data);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnEndDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    // Spring-back, inertia and the notification of a moved content, once a frame.
    void LateUpdate();

    // 0 puts the content's low edge on the view's, 1 its high edge on the view's high edge.
    Orvex::Vector2Layout normalizedPosition();
    void normalizedPosition(Orvex::Vector2Layout value);
    float horizontalNormalizedPosition();
    void horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Unclamped; a move of 0.01 or less is left undone.
    void SetNormalizedPosition(float value, int32_t axis);

    // A disabled axis keeps its coordinate.
    void SetContentAnchoredPosition(Orvex::Vector2Layout position);
    void UpdateBounds();
    void UpdateScrollbars(Orvex::Vector2Layout offset);
    void UpdatePrevData();
    void EnsureLayoutHasRebuilt();
    // How far the content, moved by delta, must go back to cover the view.
    Orvex::Vector2Layout CalculateOffset(Orvex::Vector2Layout delta);
    static float RubberDelta(float overStretching, float viewSize);
    Bounds GetBounds();

private:
    // The scrollbar's listeners and the layout queue, as enabling and disabling change them.
    void AddScrollbarListeners();
    void RemoveScrollbarListeners();
    // The pointer's position in the view's local space; false where it does not reach its plane.
    bool LocalCursor(EventSystems::PointerEventData* eventData, Orvex::Vector2Layout& local);
    // Left-button drags of an active scroll rect.
    bool AcceptsDrag(EventSystems::PointerEventData* eventData);
};

void DefineScrollRect(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
