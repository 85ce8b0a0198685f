// Runtime/UI/Layout/CanvasScaler.cpp
#include "Runtime/UI/Layout/CanvasScaler.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptMessages.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <algorithm>
#include <cmath>

namespace OrvexEngine::UI {
namespace {

// Computes two canvas values, the scale factor and the reference pixels per unit, and pushes them
// to the canvas only when they change. OnEnable finds the canvas and runs Handle at once, and
// Update runs it again each frame; Handle picks one of the virtual handlers by render mode and
// scale mode. The handlers write through two setters that remember the last value sent, and
// OnDisable uses the same setters to put back 1 and 100.
float UnitsPerInch(CanvasScaler::Unit unit) {
    switch (unit) {
    case CanvasScaler::Unit::Centimeters:
        return 2.54F;
    case CanvasScaler::Unit::Millimeters:
        return 25.4F;
    case CanvasScaler::Unit::Points:
        return 72.0F;
    case CanvasScaler::Unit::Picas:
        return 6.0F;
    default:
        return 1.0F;
    }
}

} // namespace

void CanvasScaler::Construct() {
    m_ReferencePixelsPerUnit = 100.0F;
    m_ScaleFactor = 1.0F;
    m_ReferenceResolution = {800.0F, 600.0F};
    m_PhysicalUnit = static_cast<int32_t>(Unit::Points);
    m_FallbackScreenDPI = 96.0F;
    m_DefaultSpriteDPI = 96.0F;
    m_DynamicPixelsPerUnit = 1.0F;
    // These match the values OnDisable restores. Since the setters skip a value equal to the
    // remembered one, a first result of 1 and 100 writes nothing to the canvas.
    m_PrevScaleFactor = 1.0F;
    m_PrevReferencePixelsPerUnit = 100.0F;
}

void CanvasScaler::OnEnable() {
    UIBehaviour::OnEnable();
    // The canvas is looked up only here, so one added later is noticed at the next enable.
    m_Canvas = ScriptBehaviour(this).GetComponent<Canvas>();
    Game::CallVirtual<&CanvasScaler::Handle>(this);
}

void CanvasScaler::OnDisable() {
    // Going through the setters also resets the remembered values, so the next enable compares
    // against 1 and 100 again.
    SetScaleFactor(1.0F);
    SetReferencePixelsPerUnit(100.0F);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Update() {
    Game::CallVirtual<&CanvasScaler::Handle>(this);
}

void CanvasScaler::Handle() {
    // A nested canvas is left alone, and without a canvas the handlers, which would write to it,
    // are not reached.
    if (!m_Canvas || !m_Canvas.isRootCanvas())
        return;
    // Render mode is tested first, so a world-space canvas ignores the scale mode altogether.
    if (m_Canvas.renderMode() == RenderMode::WorldSpace) {
        Game::CallVirtual<&CanvasScaler::HandleWorldCanvas>(this);
        return;
    }
    // A stored number outside the enumeration matches no case and leaves the canvas as it is.
    switch (static_cast<ScaleMode>(m_UiScaleMode)) {
    case ScaleMode::ConstantPixelSize:
        Game::CallVirtual<&CanvasScaler::HandleConstantPixelSize>(this);
        break;
    case ScaleMode::ScaleWithScreenSize:
        Game::CallVirtual<&CanvasScaler::HandleScaleWithScreenSize>(this);
        break;
    case ScaleMode::ConstantPhysicalSize:
        Game::CallVirtual<&CanvasScaler::HandleConstantPhysicalSize>(this);
        break;
    }
}

void CanvasScaler::HandleWorldCanvas() {
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    const float rw = static_cast<float>(Screen::width()) / m_ReferenceResolution.x;
    const float rh = static_cast<float>(Screen::height()) / m_ReferenceResolution.y;
    // An unknown match mode leaves this at 0, which SetScaleFactor rejects, so the previous factor
    // stays.
    float scaleFactor = 0.0F;
    switch (static_cast<ScreenMatchMode>(m_ScreenMatchMode)) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // Blends the two ratios in logarithmic space, so that doubling one side and halving the
        // other cancel out. With ratios 2 and 0.5 and a match of 0.5, the logarithms 1 and -1
        // average to 0 and the factor is 1, where a plain average would give 1.25. A match of 0
        // follows the width alone, 1 the height alone.
        const float t = std::clamp(m_MatchWidthOrHeight, 0.0F, 1.0F);
        const float logWidth = std::log2(rw);
        scaleFactor = std::pow(kLogBase, logWidth + (std::log2(rh) - logWidth) * t);
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the whole reference area on screen; the larger one below lets it
        // overflow on one axis.
        scaleFactor = std::min(rw, rh);
        break;
    case ScreenMatchMode::Shrink:
        scaleFactor = std::max(rw, rh);
        break;
    }
    SetScaleFactor(scaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    const float reported = Screen::dpi();
    // A reported density of 0 is taken as unknown and replaced by the fallback.
    const float dpi = reported == 0.0F ? m_FallbackScreenDPI : reported;
    const float unitsPerInch = UnitsPerInch(static_cast<Unit>(m_PhysicalUnit));
    // One canvas unit becomes one physical unit. At 96 dpi in points the factor is 96 / 72 = 1.33,
    // and with the default settings the reference pixels per unit become 100 * 72 / 96 = 75.
    SetScaleFactor(dpi / unitsPerInch);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * unitsPerInch / m_DefaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float scaleFactor) {
    // Comparing with the last value sent keeps the per-frame call from writing an unchanged factor
    // to the canvas.
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0.0F || scaleFactor == m_PrevScaleFactor)
        return;
    m_Canvas.scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit) {
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    m_Canvas.referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

void DefineCanvasScaler(Orvex::ManagedImage& image) {
    using T = CanvasScaler;
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "CanvasScaler")
        .SerializedField<&T::m_UiScaleMode>("m_UiScaleMode")
        .SerializedField<&T::m_ReferencePixelsPerUnit>("m_ReferencePixelsPerUnit")
        .SerializedField<&T::m_ScaleFactor>("m_ScaleFactor")
        .SerializedField<&T::m_ReferenceResolution>("m_ReferenceResolution")
        .SerializedField<&T::m_ScreenMatchMode>("m_ScreenMatchMode")
        .SerializedField<&T::m_MatchWidthOrHeight>("m_MatchWidthOrHeight")
        .SerializedField<&T::m_PhysicalUnit>("m_PhysicalUnit")
        .SerializedField<&T::m_FallbackScreenDPI>("m_FallbackScreenDPI")
        .SerializedField<&T::m_DefaultSpriteDPI>("m_DefaultSpriteDPI")
        .SerializedField<&T::m_DynamicPixelsPerUnit>("m_DynamicPixelsPerUnit")
        .Field<&T::m_Canvas>("m_Canvas")
        .Field<&T::m_PrevScaleFactor>("m_PrevScaleFactor")
        .Field<&T::m_PrevReferencePixelsPerUnit>("m_PrevReferencePixelsPerUnit")
        .Constructor<&T::Construct>()
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Virtual<&T::Update>(Game::Messages::Update.name)
        .Virtual<&T::Handle>("Handle")
        .Virtual<&T::HandleWorldCanvas>("HandleWorldCanvas")
        .Virtual<&T::HandleConstantPixelSize>("HandleConstantPixelSize")
        .Virtual<&T::HandleScaleWithScreenSize>("HandleScaleWithScreenSize")
        .Virtual<&T::HandleConstantPhysicalSize>("HandleConstantPhysicalSize");
}

} // namespace OrvexEngine::UI
