// Runtime/ScriptBindings/RectTransformUtilityBindings.cpp
#include "Runtime/ScriptBindings/RectTransformUtilityBindings.h"

#include "OrvexEngine/Interop/RectTransformUtilityCalls.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"

namespace Orvex {
namespace {

using UI::Canvas;
using UI::RectTransform;
using UI::RectTransformUtility;

// A null or destroyed argument passes on as none; these calls never raise for missing objects.
template <typename Native>
Native* Resolve(EngineObjectLayout* wrapper) {
    // SelfCheck with kGiveNull answers null instead of raising, so the cast may carry null and
    // every caller has to hand the result to a function that takes a pointer. The class id comes
    // from Native, which keeps the check and the cast on the same type.
    return static_cast<Native*>(
        SelfCheck<Native::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(wrapper)));
}

// The point arrives by address and is copied into a Vector2f, while the rect and the camera are
// resolved separately, so a missing camera still reaches the test as a null pointer.
bool RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(EngineObjectLayout* rect,
                                                                     Vector2Layout* screenPoint,
                                                                     EngineObjectLayout* cam) {
    return RectTransformUtility::RectangleContainsScreenPoint(
        Resolve<RectTransform>(rect), Vector2f{screenPoint->x, screenPoint->y}, Resolve<Camera>(cam));
}

// The element is checked against Transform, not RectTransform as in the other two calls. The
// result is held in a local before output is written, so point and output may be the same storage.
void RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint(Vector2Layout* point,
                                                         EngineObjectLayout* elementTransform,
                                                         EngineObjectLayout* canvas, Vector2Layout* output) {
    const Vector2f adjusted = RectTransformUtility::PixelAdjustPoint(
        Vector2f{point->x, point->y}, Resolve<Transform>(elementTransform), Resolve<Canvas>(canvas));
    *output = {adjusted.x, adjusted.y};
}

RectLayout RectTransformUtility_PixelAdjustRect(EngineObjectLayout* rectTransform,
                                                EngineObjectLayout* canvas) {
    const Rectf r =
        RectTransformUtility::PixelAdjustRect(Resolve<RectTransform>(rectTransform), Resolve<Canvas>(canvas));
    // The fields go over as position and size, not as two corners: a rect at 10, 20 that is 100
    // wide and 50 high becomes {10, 20, 100, 50}.
    return {r.x, r.y, r.width, r.height};
}

} // namespace

void RegisterRectTransformUtilityInternalCalls() {
    using C = RectTransformUtilityCalls;
    // The string is the full script-side name of the call, and the template argument selects its
    // entry in RectTransformUtilityCalls; both have to agree with the function whose address is
    // passed.
    RegisterInternalCall<C::INTERNAL_CALL_RectangleContainsScreenPoint>(
        "OrvexEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",
        &RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint);
    RegisterInternalCall<C::INTERNAL_CALL_PixelAdjustPoint>(
        "OrvexEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint",
        &RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint);
    RegisterInternalCall<C::PixelAdjustRect>("OrvexEngine.RectTransformUtility::PixelAdjustRect",
                                             &RectTransformUtility_PixelAdjustRect);
}

void InstallRectTransformUtilityInternalCalls() {
    // Only the address of the registration function is handed over here; none of the three calls
    // is registered by this line itself.
    SetInternalCallClassRegistration("RectTransformUtility", &RegisterRectTransformUtilityInternalCalls);
}

} // namespace Orvex
