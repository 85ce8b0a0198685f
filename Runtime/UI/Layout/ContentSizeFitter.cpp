// Runtime/UI/Layout/ContentSizeFitter.cpp
#include "Runtime/UI/Layout/ContentSizeFitter.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"
#include "Runtime/UI/Layout/LayoutUtility.h"

namespace OrvexEngine::UI {

// Fits a rectangle to the size its content asks for, each axis on its own. Changed modes, enabling
// and dimension changes only mark the rectangle for a layout rebuild; the resizing itself happens
// in HandleSelfFittingAlongAxis, which the two layout methods call with axis 0 for width and 1 for
// height.
void ContentSizeFitter::horizontalFit(FitMode value) {
    if (static_cast<int32_t>(value) == m_HorizontalFit)
        return;
    m_HorizontalFit = static_cast<int32_t>(value);
    SetDirty();
}

void ContentSizeFitter::verticalFit(FitMode value) {
    if (static_cast<int32_t>(value) == m_VerticalFit)
        return;
    m_VerticalFit = static_cast<int32_t>(value);
    SetDirty();
}

RectTransform ContentSizeFitter::rectTransform() {
    return LayoutRebuilder::OwnRect(m_Rect, this);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis) {
    const FitMode fit = axis == 0 ? horizontalFit() : verticalFit();
    const RectTransform rect = rectTransform();
    // An unconstrained axis is left untouched, so its size can still be set by hand or by other
    // code.
    if (fit == FitMode::Unconstrained || !rect)
        return;
    // A mode other than MinSize that gets here is treated as the preferred size.
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    // Sizing with the current anchors keeps them in place, so the fitter works with stretched
    // rectangles too.
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransformAxis::Horizontal : RectTransformAxis::Vertical, size);
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // Marks the rectangle directly rather than through SetDirty, whose request depends on this
    // component being active.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkIfActive(this, rectTransform());
}

void DefineContentSizeFitter(Orvex::ManagedImage& image) {
    using T = ContentSizeFitter;
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "ContentSizeFitter")
        .Implements<ILayoutSelfController>()
        .Implements<ILayoutController>()
        .SerializedField<&T::m_HorizontalFit>("m_HorizontalFit")
        .SerializedField<&T::m_VerticalFit>("m_VerticalFit")
        .Field<&T::m_Rect>("m_Rect")
        .Method<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&T::SetLayoutVertical>("SetLayoutVertical")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange");
}

} // namespace OrvexEngine::UI
