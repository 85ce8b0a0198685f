// Runtime/ScriptBindings/GUILayerBindings.cpp
#include "Runtime/ScriptBindings/GUILayerBindings.h"

#include "OrvexEngine/Interop/GUILayerCalls.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"

namespace Orvex {
namespace {

using ScriptBindingConversions::FromLayout;
using ScriptBindingConversions::WrapperOf;

// Raises the null-reference error into the script when the wrapper has no layer behind it.
GUILayer& RequireGUILayer(EngineObjectLayout* self) {
    // The raise happens inside SelfCheck, so the dereference is reached only with a layer.
    return *static_cast<GUILayer*>(SelfCheck<GUILayer::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// The layer is checked before the test runs. A miss is no error: HitTest's result goes straight to
// WrapperOf and the script sees null. The position pointer must be valid, as it is read without a
// test.
EngineObjectLayout* GUILayer_INTERNAL_CALL_HitTest(EngineObjectLayout* self, const Vector3Layout* position) {
    return WrapperOf(RequireGUILayer(self).HitTest(FromLayout(*position)));
}

} // namespace

void RegisterGUILayerInternalCalls() {
    // Binds by the prefixed name, which must match the script's native method letter for letter.
    RegisterInternalCall<GUILayerCalls::INTERNAL_CALL_HitTest>("OrvexEngine.GUILayer::INTERNAL_CALL_HitTest",
                                                               &GUILayer_INTERNAL_CALL_HitTest);
}

void InstallGUILayerInternalCalls() {
    // Keyed by the bare class name, without the namespace used in the call's own name.
    SetInternalCallClassRegistration("GUILayer", &RegisterGUILayerInternalCalls);
}

} // namespace Orvex
