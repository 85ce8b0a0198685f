// Runtime/ScriptBindings/RectTransformBindings.cpp
#include "Runtime/ScriptBindings/RectTransformBindings.h"

#include "OrvexEngine/Interop/RectTransformCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/UI/RectTransform.h"

namespace Orvex {
namespace {

using UI::RectTransform;

// Connects the scripts' RectTransform properties to the native object. Each body first resolves
// its object here, with a class check that is told to raise on failure, and then copies values
// between the script layout and the engine type. Two templates serve the five Vector2 properties,
// so which script name reaches which accessor is decided only in the registration list.
RectTransform& RequireRect(EngineObjectLayout* self) {
    return *static_cast<RectTransform*>(
        SelfCheck<RectTransform::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// The rectangle is only read: no setter is registered for it, so scripts change it through the
// Vector2 properties.
void RectTransform_INTERNAL_get_rect(EngineObjectLayout* self, RectLayout* value) {
    const Rectf rect = RequireRect(self).GetRect();
    *value = {rect.x, rect.y, rect.width, rect.height};
}

// One getter and one setter body for each of the five layout values.
template <const Vector2f& (RectTransform::*kGet)() const>
void Get(EngineObjectLayout* self, Vector2Layout* value) {
    // The accessor is a template argument, so each one yields a separate plain function whose
    // address can be registered. The reference points at the native value, and its numbers are
    // copied out before returning.
    const Vector2f& stored = (RequireRect(self).*kGet)();
    *value = {stored.x, stored.y};
}

// The value is only read, yet the pointer is not const: this keeps the signature equal to that of
// Get, so both fit the one INTERNAL_vector2 call type.
template <void (RectTransform::*kSet)(const Vector2f&)>
void Set(EngineObjectLayout* self, Vector2Layout* value) {
    (RequireRect(self).*kSet)(Vector2f{value->x, value->y});
}

} // namespace

void RegisterRectTransformInternalCalls() {
    using C = RectTransformCalls;
    RegisterInternalCall<C::INTERNAL_get_rect>("OrvexEngine.RectTransform::INTERNAL_get_rect",
                                               &RectTransform_INTERNAL_get_rect);
    // All ten Vector2 entries share one call type, so the type check cannot notice a getter under
    // a setter's name or an accessor of the wrong property. When adding or editing a pair, compare
    // the string with the accessor by eye.
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_get_anchorMin",
                                              &Get<&RectTransform::GetAnchorMin>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_set_anchorMin",
                                              &Set<&RectTransform::SetAnchorMin>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_get_anchorMax",
                                              &Get<&RectTransform::GetAnchorMax>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_set_anchorMax",
                                              &Set<&RectTransform::SetAnchorMax>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_get_anchoredPosition",
                                              &Get<&RectTransform::GetAnchoredPosition>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_set_anchoredPosition",
                                              &Set<&RectTransform::SetAnchoredPosition>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_get_sizeDelta",
                                              &Get<&RectTransform::GetSizeDelta>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_set_sizeDelta",
                                              &Set<&RectTransform::SetSizeDelta>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_get_pivot",
                                              &Get<&RectTransform::GetPivot>);
    RegisterInternalCall<C::INTERNAL_vector2>("OrvexEngine.RectTransform::INTERNAL_set_pivot",
                                              &Set<&RectTransform::SetPivot>);
}

// Only stores the registration under the class name; that name must stay the one used in the
// strings above.
void InstallRectTransformInternalCalls() {
    SetInternalCallClassRegistration("RectTransform", &RegisterRectTransformInternalCalls);
}

} // namespace Orvex
