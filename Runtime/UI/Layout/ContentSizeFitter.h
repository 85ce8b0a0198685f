// Runtime/UI/Layout/ContentSizeFitter.h
#pragma once
// Sizes its own rectangle, per axis, to the minimum or preferred size its layout elements report,
// inside the layout rebuild.
#include "OrvexEngine/Api/RectTransform.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct ContentSizeFitter : EventSystems::UIBehaviour {
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    // FitModes, stored as their numbers.
    int32_t m_HorizontalFit;
    int32_t m_VerticalFit;
    RectTransform m_Rect;

    FitMode horizontalFit() { return static_cast<FitMode>(m_HorizontalFit); }
    void horizontalFit(FitMode value);
    FitMode verticalFit() { return static_cast<FitMode>(m_VerticalFit); }
    void verticalFit(FitMode value);
    RectTransform rectTransform();

    void SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }
    void HandleSelfFittingAlongAxis(int32_t axis);

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange() { SetDirty(); }

private:
    void SetDirty();
};

void DefineContentSizeFitter(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
