// Runtime/UI/Layout/AspectRatioFitter.cpp
#include "Runtime/UI/Layout/AspectRatioFitter.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"

namespace OrvexEngine::UI {

// Holds a rectangle at a stored width-to-height ratio. Changed settings on an active component,
// enabling and dimension changes all end in UpdateRect, which writes the rectangle directly
// instead of queuing a layout pass. The two parent-based modes stretch the anchors first and then
// express the wanted size relative to them, using the parent's size.
void AspectRatioFitter::aspectMode(AspectMode value) {
    if (static_cast<int32_t>(value) == m_AspectMode)
        return;
    m_AspectMode = static_cast<int32_t>(value);
    if (ActiveNow())
        UpdateRect();
}

void AspectRatioFitter::aspectRatio(float value) {
    if (value == m_AspectRatio)
        return;
    m_AspectRatio = value;
    if (ActiveNow())
        UpdateRect();
}

RectTransform AspectRatioFitter::rectTransform() {
    return LayoutRebuilder::OwnRect(m_Rect, this);
}

// Dispatched virtually, so a derived class that overrides IsActive is respected.
bool AspectRatioFitter::ActiveNow() {
    return Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this));
}

Orvex::Vector2Layout AspectRatioFitter::GetParentSize() {
    const RectTransform rect = rectTransform();
    Orvex::ManagedObject* parent = rect ? rect.parent().ToManagedObject() : nullptr;
    // The class is tested before the reference is read as a RectTransform, so a parent of another
    // transform class counts as size zero, just like no parent.
    if (parent == nullptr || !parent->m_Class->IsSubclassOf(ManagedClassOf<RectTransform>()))
        return {0.0F, 0.0F};
    const Orvex::RectLayout size = RectTransform::FromManagedReference(parent).rect();
    return {size.width, size.height};
}

// A rectangle's size is its anchors' span of the parent plus sizeDelta, so the span is subtracted.
// To be 200 wide in a parent 400 wide with anchors at 0 and 1, it needs 200 - 400 * 1 = -200; with
// both anchors at one point the result is the size itself.
float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis) {
    const Orvex::Vector2Layout parent = GetParentSize();
    const Orvex::Vector2Layout anchorMin = rectTransform().anchorMin();
    const Orvex::Vector2Layout anchorMax = rectTransform().anchorMax();
    return axis == 0 ? size - parent.x * (anchorMax.x - anchorMin.x) : size - parent.y * (anchorMax.y - anchorMin.y);
}

void AspectRatioFitter::UpdateRect() {
    const RectTransform rect = rectTransform();
    if (!ActiveNow() || !rect)
        return;
    const Orvex::RectLayout current = rect.rect();
    switch (aspectMode()) {
    case AspectMode::WidthControlsHeight:
        rect.SetSizeWithCurrentAnchors(RectTransformAxis::Vertical, current.width / m_AspectRatio);
        return;
    case AspectMode::HeightControlsWidth:
        rect.SetSizeWithCurrentAnchors(RectTransformAxis::Horizontal, current.height * m_AspectRatio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        // The anchors have to be written before the size is computed, because
        // GetSizeDeltaToProduceSize reads them back.
        rect.anchorMin({0.0F, 0.0F});
        rect.anchorMax({1.0F, 1.0F});
        rect.anchoredPosition({0.0F, 0.0F});
        const Orvex::Vector2Layout parent = GetParentSize();
        Orvex::Vector2Layout sizeDelta{0.0F, 0.0F};
        // True when the parent is wider than the ratio asks for. With a 400 by 200 parent and
        // ratio 1 it is true: fitting keeps the height and makes the width 200, while enveloping
        // keeps the width and makes the height 400.
        const bool wider = parent.y * m_AspectRatio < parent.x;
        if (wider != (aspectMode() == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parent.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parent.y * m_AspectRatio, 0);
        // The axis not computed above keeps a delta of 0 and so spans the parent exactly.
        rect.sizeDelta(sizeDelta);
        return;
    }
    default:
        return;
    }
}

void AspectRatioFitter::OnEnable() {
    UIBehaviour::OnEnable();
    UpdateRect();
}

void AspectRatioFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void DefineAspectRatioFitter(Orvex::ManagedImage& image) {
    using T = AspectRatioFitter;
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "AspectRatioFitter")
        .Implements<ILayoutSelfController>()
        .Implements<ILayoutController>()
        .SerializedField<&T::m_AspectMode>("m_AspectMode")
        .SerializedField<&T::m_AspectRatio>("m_AspectRatio")
        .Field<&T::m_Rect>("m_Rect")
        .Constructor<&T::Construct>()
        .Method<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&T::SetLayoutVertical>("SetLayoutVertical")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange");
}

} // namespace OrvexEngine::UI
