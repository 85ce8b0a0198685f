// Runtime/UI/Layout/CanvasScaler.h
#pragma once
// Sets a root canvas's scale factor and reference pixels per unit every frame: constant, from the
// screen size against a design resolution, or from the screen's density.
#include "OrvexEngine/Api/Canvas.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct CanvasScaler : EventSystems::UIBehaviour {
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };
    static constexpr float kLogBase = 2.0F;

    // Enumerations stored as their numbers.
    int32_t m_UiScaleMode;
    float m_ReferencePixelsPerUnit;
    float m_ScaleFactor;
    Orvex::Vector2Layout m_ReferenceResolution;
    int32_t m_ScreenMatchMode;
    float m_MatchWidthOrHeight;
    int32_t m_PhysicalUnit;
    float m_FallbackScreenDPI;
    float m_DefaultSpriteDPI;
    float m_DynamicPixelsPerUnit;
    Canvas m_Canvas;
    float m_PrevScaleFactor;
    float m_PrevReferencePixelsPerUnit;

    void Construct();
    void uiScaleMode(ScaleMode value) { m_UiScaleMode = static_cast<int32_t>(value); }
    void screenMatchMode(ScreenMatchMode value) { m_ScreenMatchMode = static_cast<int32_t>(value); }
    void physicalUnit(Unit value) { m_PhysicalUnit = static_cast<int32_t>(value); }

    void OnEnable();
    void OnDisable();
    void Update();
    void Handle();
    void HandleWorldCanvas();
    void HandleConstantPixelSize();
    void HandleScaleWithScreenSize();
    void HandleConstantPhysicalSize();
    // A factor that is not finite and positive keeps the previous one: it would collapse every
    // vertex of the canvas.
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);
};

void DefineCanvasScaler(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
