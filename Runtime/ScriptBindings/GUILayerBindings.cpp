// Runtime/ScriptBindings/GUILayerBindings.cpp
#include "Runtime/ScriptBindings/GUILayerBindings.h"

#include "OrvexEngine/Interop/GUILayerCalls.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {
namespace {

EngineObjectLayout* GUILayer_INTERNAL_CALL_HitTest(EngineObjectLayout*, const Vector3Layout*) {
    return nullptr;
}

} // namespace

void RegisterGUILayerInternalCalls() {
    RegisterInternalCall<GUILayerCalls::INTERNAL_CALL_HitTest>("OrvexEngine.GUILayer::INTERNAL_CALL_HitTest",
                                                               &GUILayer_INTERNAL_CALL_HitTest);
}

void InstallGUILayerInternalCalls() {
    SetInternalCallClassRegistration("GUILayer", &RegisterGUILayerInternalCalls);
}

} // namespace Orvex
