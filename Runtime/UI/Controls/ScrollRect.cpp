// Runtime/UI/Controls/ScrollRect.cpp
#include "Runtime/UI/Controls/ScrollRect.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptMessages.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Controls/Scrollbar.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"

#include <cmath>
#include <limits>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;
using Bounds = ScrollRect::Bounds;

constexpr float kNormalizedMoveThreshold = 0.01F;

float Get(const Orvex::Vector3Layout& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float& At(Orvex::Vector3Layout& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float& At(Orvex::Vector2Layout& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float Min(const Bounds& b, int axis) {
    return Get(b.center, axis) - Get(b.extents, axis);
}

float Max(const Bounds& b, int axis) {
    return Get(b.center, axis) + Get(b.extents, axis);
}

float Size(const Bounds& b, int axis) {
    return 2.0F * Get(b.extents, axis);
}

Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5F, (max - min) * 0.5F};
}

bool Differ(const Bounds& a, const Bounds& b) {
    return Vector3(a.center) != Vector3(b.center) || Vector3(a.extents) != Vector3(b.extents);
}

void Listen(Scrollbar* scrollbar, ScrollRect::ScrollbarListener* listener, bool add) {
    if (!ScriptBehaviour(scrollbar) || listener == nullptr)
        return;
    const Events::OrvexEventOf<float> event(scrollbar->onValueChanged());
    if (add)
        event.AddListener(listener);
    else
        event.RemoveListener(listener);
}

// The scrollbar's share of the track: the part of the content the view shows, less the overstretch.
void SizeScrollbar(Scrollbar* scrollbar, float viewSize, float contentSize, float offset, float position) {
    if (!ScriptBehaviour(scrollbar))
        return;
    scrollbar->size(contentSize > 0.0F ? Mathf::Clamp01((viewSize - std::fabs(offset)) / contentSize) : 1.0F);
    scrollbar->value(position);
}

} // namespace

void ScrollRect::Construct() {
    m_Horizontal = true;
    m_Vertical = true;
    m_MovementType = static_cast<int32_t>(MovementType::Elastic);
    m_Elasticity = 0.1F;
    m_Inertia = true;
    m_DecelerationRate = 0.135F;
    m_ScrollSensitivity = 1.0F;
    m_OnValueChanged = static_cast<ScrollRectEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<ScrollRectEvent>::s_Class));
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->ConstructOne();
    m_Corners = static_cast<Game::ArrayOf<Orvex::Vector3Layout>*>(
        Orvex::ManagedHeap::NewArray(Game::ManagedClassFor<Orvex::Vector3Layout>(), 4));
    m_HorizontalListener = Game::MakeDelegate<ScrollRect::ScrollbarListener>(this, &ScrollRect::SetHorizontalNormalizedPosition);
    m_VerticalListener = Game::MakeDelegate<ScrollRect::ScrollbarListener>(this, &ScrollRect::SetVerticalNormalizedPosition);
}

void ScrollRect::horizontalScrollbar(Scrollbar* value) {
    Listen(m_HorizontalScrollbar, m_HorizontalListener, false);
    m_HorizontalScrollbar = value;
    Listen(m_HorizontalScrollbar, m_HorizontalListener, true);
}

void ScrollRect::verticalScrollbar(Scrollbar* value) {
    Listen(m_VerticalScrollbar, m_VerticalListener, false);
    m_VerticalScrollbar = value;
    Listen(m_VerticalScrollbar, m_VerticalListener, true);
}

RectTransform ScrollRect::viewRect() {
    if (!m_ViewRect)
        m_ViewRect = RectTransform(ScriptBehaviour(this).transform().GetLayout());
    return m_ViewRect;
}

void ScrollRect::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    UpdateScrollbars({0.0F, 0.0F});
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

Transform ScrollRect::transform() {
    return ScriptBehaviour(this).transform();
}

bool ScrollRect::IsDestroyed() {
    return !ScriptBehaviour(this);
}

void ScrollRect::OnEnable() {
    // Whatever was added before stays: enabling twice adds each listener twice.
    Listen(m_HorizontalScrollbar, m_HorizontalListener, true);
    Listen(m_VerticalScrollbar, m_VerticalListener, true);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(CanvasElement::OfComponent(this));
}

void ScrollRect::OnDisable() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(CanvasElement::OfComponent(this));
    Listen(m_HorizontalScrollbar, m_HorizontalListener, false);
    Listen(m_VerticalScrollbar, m_VerticalListener, false);
    m_HasRebuiltLayout = false;
}

bool ScrollRect::IsActive() {
    return UIBehaviour::IsActive() && m_Content;
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

void ScrollRect::OnScroll(PointerEventData* data) {
    if (!Game::CallVirtual<&UIBehaviour::IsActive>(static_cast<UIBehaviour*>(this)))
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta{data->scrollDelta.x, -data->scrollDelta.y};
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0F;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0F;
    }
    const Vector2 anchored = m_Content.anchoredPosition();
    Vector2 position = anchored + delta * m_ScrollSensitivity;
    if (movementType() == MovementType::Clamped)
        position = position + Vector2(CalculateOffset(position - anchored));
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData*) {
    m_Velocity = {0.0F, 0.0F};
}

bool ScrollRect::AcceptsDrag(PointerEventData* eventData) {
    return eventData->button() == PointerEventData::InputButton::Left &&
           Game::CallVirtual<&UIBehaviour::IsActive>(static_cast<UIBehaviour*>(this));
}

bool ScrollRect::LocalCursor(PointerEventData* eventData, Orvex::Vector2Layout& local) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData->position,
                                                                    eventData->pressEventCamera(), local);
}

void ScrollRect::OnBeginDrag(PointerEventData* eventData) {
    if (!AcceptsDrag(eventData))
        return;
    UpdateBounds();
    m_PointerStartLocalCursor = {0.0F, 0.0F};
    LocalCursor(eventData, m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content.anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData* eventData) {
    if (eventData->button() == PointerEventData::InputButton::Left)
        m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData* eventData) {
    if (!AcceptsDrag(eventData))
        return;
    Orvex::Vector2Layout local{};
    if (!LocalCursor(eventData, local))
        return;
    UpdateBounds();
    Vector2 position = Vector2(m_ContentStartPosition) + (Vector2(local) - Vector2(m_PointerStartLocalCursor));
    const Vector2 offset = CalculateOffset(position - Vector2(m_Content.anchoredPosition()));
    position = position + offset;
    if (movementType() == MovementType::Elastic) {
        if (offset.x != 0.0F)
            position.x -= RubberDelta(offset.x, Size(m_ViewBounds, 0));
        if (offset.y != 0.0F)
            position.y -= RubberDelta(offset.y, Size(m_ViewBounds, 1));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Orvex::Vector2Layout position) {
    const Vector2 anchored = m_Content.anchoredPosition();
    if (!m_Horizontal)
        position.x = anchored.x;
    if (!m_Vertical)
        position.y = anchored.y;
    if (Vector2(position) == anchored)
        return;
    m_Content.anchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!m_Content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0.0F, 0.0F});
    const Vector2 zero{0.0F, 0.0F};
    if (!m_Dragging && (offset != zero || Vector2(m_Velocity) != zero)) {
        const Vector2 anchored = m_Content.anchoredPosition();
        Vector2 position = anchored;
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = At(m_Velocity, axis);
            if (movementType() == MovementType::Elastic && At(offset, axis) != 0.0F) {
                float speed = velocity;
                At(position, axis) = Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                       speed, m_Elasticity, std::numeric_limits<float>::infinity(), dt);
                velocity = speed;
            } else if (m_Inertia) {
                velocity *= Mathf::Pow(m_DecelerationRate, dt);
                if (std::fabs(velocity) < 1.0F)
                    velocity = 0.0F;
                At(position, axis) += velocity * dt;
            } else {
                velocity = 0.0F;
            }
        }
        if (Vector2(m_Velocity) != zero) {
            if (movementType() == MovementType::Clamped) {
                offset = CalculateOffset(position - anchored);
                position = position + offset;
            }
            SetContentAnchoredPosition(position);
        }
    }
    // A frame of no time says nothing of the speed: the last velocity stands.
    if (m_Dragging && m_Inertia && dt > 0.0F) {
        const Vector2 newVelocity = (Vector2(m_Content.anchoredPosition()) - Vector2(m_PrevPosition)) / dt;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, Mathf::Clamp01(dt * 10.0F));
    }
    if (Differ(m_ViewBounds, m_PrevViewBounds) || Differ(m_ContentBounds, m_PrevContentBounds) ||
        Vector2(m_Content.anchoredPosition()) != Vector2(m_PrevPosition)) {
        UpdateScrollbars(offset);
        if (m_OnValueChanged != nullptr)
            Events::OrvexEventOf<Orvex::Vector2Layout>(m_OnValueChanged).Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    m_PrevPosition = m_Content ? m_Content.anchoredPosition() : Orvex::Vector2Layout{0.0F, 0.0F};
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollRect::UpdateScrollbars(Orvex::Vector2Layout offset) {
    if (ScriptBehaviour(m_HorizontalScrollbar))
        SizeScrollbar(m_HorizontalScrollbar, Size(m_ViewBounds, 0), Size(m_ContentBounds, 0), offset.x,
                      horizontalNormalizedPosition());
    if (ScriptBehaviour(m_VerticalScrollbar))
        SizeScrollbar(m_VerticalScrollbar, Size(m_ViewBounds, 1), Size(m_ContentBounds, 1), offset.y,
                      verticalNormalizedPosition());
}

Orvex::Vector2Layout ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::normalizedPosition(Orvex::Vector2Layout value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

namespace {

float NormalizedOn(const Bounds& view, const Bounds& content, int axis) {
    if (Size(content, axis) > Size(view, axis))
        return (Min(view, axis) - Min(content, axis)) / (Size(content, axis) - Size(view, axis));
    return Min(view, axis) > Min(content, axis) ? 1.0F : 0.0F;
}

} // namespace

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    return NormalizedOn(m_ViewBounds, m_ContentBounds, 0);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    return NormalizedOn(m_ViewBounds, m_ContentBounds, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int32_t axis) {
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    if (!m_Content)
        return;
    const float hiddenLength = Size(m_ContentBounds, axis) - Size(m_ViewBounds, axis);
    const float contentBoundsMinPosition = Min(m_ViewBounds, axis) - value * hiddenLength;
    const float move = contentBoundsMinPosition - Min(m_ContentBounds, axis);
    if (std::fabs(move) <= kNormalizedMoveThreshold)
        return;
    // The engine's rectangles derive their local position from the anchored one, so the move goes
    // there: the same displacement along the axis.
    Orvex::Vector2Layout anchored = m_Content.anchoredPosition();
    At(anchored, axis) += move;
    m_Content.anchoredPosition(anchored);
    At(m_Velocity, axis) = 0.0F;
    UpdateBounds();
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    const float sign = overStretching < 0.0F ? -1.0F : 1.0F;
    return (1.0F - 1.0F / (std::fabs(overStretching) * 0.55F / viewSize + 1.0F)) * viewSize * sign;
}

void ScrollRect::UpdateBounds() {
    const Orvex::RectLayout view = viewRect().rect();
    m_ViewBounds = {{view.x + view.width * 0.5F, view.y + view.height * 0.5F, 0.0F},
                    {view.width * 0.5F, view.height * 0.5F, 0.0F}};
    m_ContentBounds = GetBounds();
    if (!m_Content)
        return;
    const Orvex::Vector2Layout pivot = m_Content.pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Size(m_ViewBounds, axis) - Size(m_ContentBounds, axis);
        if (excess <= 0.0F)
            continue;
        At(m_ContentBounds.center, axis) -= excess * ((axis == 0 ? pivot.x : pivot.y) - 0.5F);
        At(m_ContentBounds.extents, axis) = Get(m_ViewBounds.extents, axis);
    }
}

ScrollRect::Bounds ScrollRect::GetBounds() {
    if (!m_Content)
        return {};
    constexpr float kLargest = std::numeric_limits<float>::max();
    Vector3 min{kLargest, kLargest, kLargest};
    Vector3 max{-kLargest, -kLargest, -kLargest};
    m_Content.GetWorldCorners(m_Corners);
    const Matrix4x4 toLocal = viewRect().worldToLocalMatrix();
    const Orvex::Vector3Layout* corners = m_Corners->begin();
    for (int index = 0; index < 4; ++index) {
        const Vector3 v = toLocal.MultiplyPoint3x4(corners[index]);
        min = Vector3::Min(v, min);
        max = Vector3::Max(v, max);
    }
    return FromMinMax(min, max);
}

Orvex::Vector2Layout ScrollRect::CalculateOffset(Orvex::Vector2Layout delta) {
    Orvex::Vector2Layout offset{0.0F, 0.0F};
    if (movementType() == MovementType::Unrestricted)
        return offset;
    if (m_Horizontal) {
        const float min = Min(m_ContentBounds, 0) + delta.x;
        const float max = Max(m_ContentBounds, 0) + delta.x;
        if (min > Min(m_ViewBounds, 0))
            offset.x = Min(m_ViewBounds, 0) - min;
        else if (max < Max(m_ViewBounds, 0))
            offset.x = Max(m_ViewBounds, 0) - max;
    }
    if (m_Vertical) {
        const float min = Min(m_ContentBounds, 1) + delta.y;
        const float max = Max(m_ContentBounds, 1) + delta.y;
        if (max < Max(m_ViewBounds, 1))
            offset.y = Max(m_ViewBounds, 1) - max;
        else if (min > Min(m_ViewBounds, 1))
            offset.y = Min(m_ViewBounds, 1) - min;
    }
    return offset;
}

void DefineScrollRect(Orvex::ManagedImage& image) {
    using T = ScrollRect;
    Orvex::ManagedClass* vector2 = Game::ManagedClassFor<Orvex::Vector2Layout>();
    Orvex::ManagedTypeArgument<T::ScrollRectEvent>::s_Class = image.DefineClass<Orvex::OrvexEventLayout>(
        kUINamespace, "ScrollRect/ScrollRectEvent", Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(vector2),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    Orvex::ManagedTypeArgument<ScrollRect::ScrollbarListener>::s_Class =
        Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(Game::ManagedClassFor<float>());
    using EventSystems::IBeginDragHandler;
    using EventSystems::IDragHandler;
    using EventSystems::IEndDragHandler;
    using EventSystems::IInitializePotentialDragHandler;
    using EventSystems::IScrollHandler;
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "ScrollRect")
        .Attribute(AddComponentMenu(String("UI/Scroll Rect"), 33))
        .Attribute(SelectionBaseAttribute())
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IDragHandler>()
        .Implements<IEndDragHandler>()
        .Implements<IScrollHandler>()
        .SerializedField<&T::m_Content>("m_Content")
        .SerializedField<&T::m_Horizontal>("m_Horizontal")
        .SerializedField<&T::m_Vertical>("m_Vertical")
        .SerializedField<&T::m_MovementType>("m_MovementType")
        .SerializedField<&T::m_Elasticity>("m_Elasticity")
        .SerializedField<&T::m_Inertia>("m_Inertia")
        .SerializedField<&T::m_DecelerationRate>("m_DecelerationRate")
        .SerializedField<&T::m_ScrollSensitivity>("m_ScrollSensitivity")
        .SerializedField<&T::m_HorizontalScrollbar>("m_HorizontalScrollbar")
        .SerializedField<&T::m_VerticalScrollbar>("m_VerticalScrollbar")
        .SerializedField<&T::m_OnValueChanged>("m_OnValueChanged")
        .Field<&T::m_PointerStartLocalCursor>("m_PointerStartLocalCursor")
        .Field<&T::m_ContentStartPosition>("m_ContentStartPosition")
        .Field<&T::m_ViewRect>("m_ViewRect")
        .Field<&T::m_ContentBounds>("m_ContentBounds")
        .Field<&T::m_ViewBounds>("m_ViewBounds")
        .Field<&T::m_Velocity>("m_Velocity")
        .Field<&T::m_Dragging>("m_Dragging")
        .Field<&T::m_PrevPosition>("m_PrevPosition")
        .Field<&T::m_PrevContentBounds>("m_PrevContentBounds")
        .Field<&T::m_PrevViewBounds>("m_PrevViewBounds")
        .Field<&T::m_HasRebuiltLayout>("m_HasRebuiltLayout")
        .Field<&T::m_Corners>("m_Corners")
        .Field<&T::m_HorizontalListener>("m_HorizontalListener")
        .Field<&T::m_VerticalListener>("m_VerticalListener")
        .Constructor<&T::Construct>()
        .Method<static_cast<RectTransform (T::*)()>(&T::content)>("get_content")
        .Method<static_cast<void (T::*)(RectTransform)>(&T::content)>("set_content")
        .Method<static_cast<bool (T::*)()>(&T::horizontal)>("get_horizontal")
        .Method<static_cast<void (T::*)(bool)>(&T::horizontal)>("set_horizontal")
        .Method<static_cast<bool (T::*)()>(&T::vertical)>("get_vertical")
        .Method<static_cast<void (T::*)(bool)>(&T::vertical)>("set_vertical")
        .Method<static_cast<float (T::*)()>(&T::elasticity)>("get_elasticity")
        .Method<static_cast<void (T::*)(float)>(&T::elasticity)>("set_elasticity")
        .Method<static_cast<bool (T::*)()>(&T::inertia)>("get_inertia")
        .Method<static_cast<void (T::*)(bool)>(&T::inertia)>("set_inertia")
        .Method<static_cast<float (T::*)()>(&T::decelerationRate)>("get_decelerationRate")
        .Method<static_cast<void (T::*)(float)>(&T::decelerationRate)>("set_decelerationRate")
        .Method<static_cast<float (T::*)()>(&T::scrollSensitivity)>("get_scrollSensitivity")
        .Method<static_cast<void (T::*)(float)>(&T::scrollSensitivity)>("set_scrollSensitivity")
        .Method<static_cast<Scrollbar* (T::*)()>(&T::horizontalScrollbar)>("get_horizontalScrollbar")
        .Method<static_cast<void (T::*)(Scrollbar*)>(&T::horizontalScrollbar)>("set_horizontalScrollbar")
        .Method<static_cast<Scrollbar* (T::*)()>(&T::verticalScrollbar)>("get_verticalScrollbar")
        .Method<static_cast<void (T::*)(Scrollbar*)>(&T::verticalScrollbar)>("set_verticalScrollbar")
        .Method<static_cast<T::ScrollRectEvent* (T::*)()>(&T::onValueChanged)>("get_onValueChanged")
        .Method<static_cast<void (T::*)(T::ScrollRectEvent*)>(&T::onValueChanged)>("set_onValueChanged")
        .Method<static_cast<Orvex::Vector2Layout (T::*)()>(&T::velocity)>("get_velocity")
        .Method<static_cast<void (T::*)(Orvex::Vector2Layout)>(&T::velocity)>("set_velocity")
        .Method<&T::viewRect>("get_viewRect")
        .Method<&T::StopMovement>("StopMovement")
        .Method<static_cast<Orvex::Vector2Layout (T::*)()>(&T::normalizedPosition)>("get_normalizedPosition")
        .Method<static_cast<void (T::*)(Orvex::Vector2Layout)>(&T::normalizedPosition)>("set_normalizedPosition")
        .Method<static_cast<float (T::*)()>(&T::horizontalNormalizedPosition)>("get_horizontalNormalizedPosition")
        .Method<static_cast<void (T::*)(float)>(&T::horizontalNormalizedPosition)>("set_horizontalNormalizedPosition")
        .Method<static_cast<float (T::*)()>(&T::verticalNormalizedPosition)>("get_verticalNormalizedPosition")
        .Method<static_cast<void (T::*)(float)>(&T::verticalNormalizedPosition)>("set_verticalNormalizedPosition")
        .Method<&T::SetHorizontalNormalizedPosition>("SetHorizontalNormalizedPosition")
        .Method<&T::SetVerticalNormalizedPosition>("SetVerticalNormalizedPosition")
        .Method<&T::SetNormalizedPosition>("SetNormalizedPosition")
        .Method<&T::UpdateBounds>("UpdateBounds")
        .Method<&T::UpdateScrollbars>("UpdateScrollbars")
        .Method<&T::UpdatePrevData>("UpdatePrevData")
        .Method<&T::EnsureLayoutHasRebuilt>("EnsureLayoutHasRebuilt")
        .Method<&T::CalculateOffset>("CalculateOffset")
        .StaticMethod<&T::RubberDelta>("RubberDelta")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::IsActive>("IsActive")
        .Message<&T::LateUpdate>(Game::Messages::LateUpdate)
        .Virtual<&T::OnScroll>("OnScroll")
        .Virtual<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Virtual<&T::OnBeginDrag>("OnBeginDrag")
        .Virtual<&T::OnEndDrag>("OnEndDrag")
        .Virtual<&T::OnDrag>("OnDrag")
        .Virtual<&T::SetContentAnchoredPosition>("SetContentAnchoredPosition")
        .Method<&T::transform>("get_transform")
        .Method<&T::IsDestroyed>("IsDestroyed");
}

} // namespace OrvexEngine::UI
