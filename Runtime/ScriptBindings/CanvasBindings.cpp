// Runtime/ScriptBindings/CanvasBindings.cpp
#include "Runtime/ScriptBindings/CanvasBindings.h"

#include "OrvexEngine/Interop/CanvasCalls.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;
using UI::Canvas;

// A null or destroyed wrapper raises the null-reference exception in the calling script.
Canvas& RequireCanvas(EngineObjectLayout* self) {
    // The cast relies on the check: both must name Canvas, since the class ID tested is the one
    // that makes the downcast valid. With kRaise a failing wrapper leaves by the exception, so the
    // result is dereferenced without a null test and the bodies below need none of their own.
    return *static_cast<Canvas*>(SelfCheck<Canvas::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

int32_t Canvas_get_renderMode(EngineObjectLayout* self) {
    return RequireCanvas(self).GetRenderMode();
}

// Derived from the parent link on each read rather than from a stored flag, so it follows the
// canvas as soon as its parent canvas changes.
bool Canvas_get_isRootCanvas(EngineObjectLayout* self) {
    return RequireCanvas(self).GetParentCanvas() == nullptr;
}

// The script receives the camera's managed wrapper, not the native pointer.
EngineObjectLayout* Canvas_get_worldCamera(EngineObjectLayout* self) {
    return WrapperOf(RequireCanvas(self).GetCamera());
}

float Canvas_get_scaleFactor(EngineObjectLayout* self) {
    return RequireCanvas(self).GetScaleFactor();
}

// The value goes on exactly as the script gave it; any limit on zero, negative or non-finite
// factors has to come from SetScaleFactor.
void Canvas_set_scaleFactor(EngineObjectLayout* self, float value) {
    RequireCanvas(self).SetScaleFactor(value);
}

float Canvas_get_referencePixelsPerUnit(EngineObjectLayout* self) {
    return RequireCanvas(self).GetReferencePixelsPerUnit();
}

void Canvas_set_referencePixelsPerUnit(EngineObjectLayout* self, float value) {
    RequireCanvas(self).SetReferencePixelsPerUnit(value);
}

bool Canvas_get_pixelPerfect(EngineObjectLayout* self) {
    return RequireCanvas(self).GetPixelPerfect();
}

// The order is not read from the canvas: it is the canvas's index among the roots, which the
// canvas manager works out when asked.
int32_t Canvas_get_renderOrder(EngineObjectLayout* self) {
    // Checked before the manager is looked up, so a destroyed canvas raises even when there is no
    // manager to ask.
    Canvas& canvas = RequireCanvas(self);
    const UI::CanvasManager* manager = UI::GetCanvasManager();
    // Without a manager the script reads 0 instead of getting an exception.
    return manager != nullptr ? manager->GetRootIndex(canvas) : 0;
}

int32_t Canvas_get_sortingOrder(EngineObjectLayout* self) {
    return RequireCanvas(self).GetSortingOrder();
}

int32_t Canvas_get_cachedSortingLayerValue(EngineObjectLayout* self) {
    return RequireCanvas(self).GetCachedSortingLayerValue();
}

// A static call: it has no self, so no check runs and nothing here can raise for a missing canvas.
EngineObjectLayout* Canvas_GetDefaultCanvasMaterial() {
    return WrapperOf(UI::GetDefaultUIMaterial());
}

EngineObjectLayout* Canvas_GetDefaultCanvasTextMaterial() {
    return WrapperOf(UI::GetDefaultUITextMaterial());
}

} // namespace

// Each entry ties a managed name to its body, with the signature taken from CanvasCalls.
// Signatures are shared, so the type does not prove the pairing: get_renderOrder and
// get_sortingOrder are both C::get_int, and swapping their bodies would still compile. Check the
// name against the function by eye when adding or moving an entry.
void RegisterCanvasInternalCalls() {
    using C = CanvasCalls;
    RegisterInternalCall<C::get_int>("OrvexEngine.Canvas::get_renderMode", &Canvas_get_renderMode);
    RegisterInternalCall<C::get_bool>("OrvexEngine.Canvas::get_isRootCanvas", &Canvas_get_isRootCanvas);
    RegisterInternalCall<C::get_object>("OrvexEngine.Canvas::get_worldCamera", &Canvas_get_worldCamera);
    RegisterInternalCall<C::get_float>("OrvexEngine.Canvas::get_scaleFactor", &Canvas_get_scaleFactor);
    RegisterInternalCall<C::set_float>("OrvexEngine.Canvas::set_scaleFactor", &Canvas_set_scaleFactor);
    RegisterInternalCall<C::get_float>("OrvexEngine.Canvas::get_referencePixelsPerUnit",
                                       &Canvas_get_referencePixelsPerUnit);
    RegisterInternalCall<C::set_float>("OrvexEngine.Canvas::set_referencePixelsPerUnit",
                                       &Canvas_set_referencePixelsPerUnit);
    RegisterInternalCall<C::get_bool>("OrvexEngine.Canvas::get_pixelPerfect", &Canvas_get_pixelPerfect);
    RegisterInternalCall<C::get_int>("OrvexEngine.Canvas::get_renderOrder", &Canvas_get_renderOrder);
    RegisterInternalCall<C::get_int>("OrvexEngine.Canvas::get_sortingOrder", &Canvas_get_sortingOrder);
    RegisterInternalCall<C::get_int>("OrvexEngine.Canvas::get_cachedSortingLayerValue",
                                     &Canvas_get_cachedSortingLayerValue);
    RegisterInternalCall<C::get_material>("OrvexEngine.Canvas::GetDefaultCanvasMaterial",
                                          &Canvas_GetDefaultCanvasMaterial);
    RegisterInternalCall<C::get_material>("OrvexEngine.Canvas::GetDefaultCanvasTextMaterial",
                                          &Canvas_GetDefaultCanvasTextMaterial);
}

// Hands over the function's address without calling it, so no call is registered yet at this
// point. The key is the bare class name, while the calls inside carry the namespace as well.
void InstallCanvasInternalCalls() {
    SetInternalCallClassRegistration("Canvas", &RegisterCanvasInternalCalls);
}

} // namespace Orvex
