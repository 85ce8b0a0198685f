// Runtime/UI/Layout/AspectRatioFitter.h
#pragma once
// Keeps its rectangle at a width-to-height ratio: one side from the other, or fitting inside or
// covering the parent; it resizes at once whenever it is marked dirty.
#include "OrvexEngine/Api/RectTransform.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct AspectRatioFitter : EventSystems::UIBehaviour {
    enum class AspectMode : int32_t {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    // An AspectMode, stored as its number.
    int32_t m_AspectMode;
    float m_AspectRatio;
    RectTransform m_Rect;

    void Construct() { m_AspectRatio = 1.0F; }
    AspectMode aspectMode() { return static_cast<AspectMode>(m_AspectMode); }
    void aspectMode(AspectMode value);
    float aspectRatio() { return m_AspectRatio; }
    void aspectRatio(float value);
    RectTransform rectTransform();

    void SetLayoutHorizontal() {}
    void SetLayoutVertical() {}
    void UpdateRect();
    // (0, 0) without a parent rectangle.
    Orvex::Vector2Layout GetParentSize();
    float GetSizeDeltaToProduceSize(float size, int32_t axis);

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange() { UpdateRect(); }

private:
    bool ActiveNow();
};

void DefineAspectRatioFitter(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
