// Runtime/ScriptBindings/GradientBindings.cpp
#include "Runtime/ScriptBindings/GradientBindings.h"

#include "OrvexEngine/Interop/MathfCalls.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Managed/InternalCalls.h"

namespace Orvex {

// Overwrites m_Ptr without reading it, so it is to run once per handle, before any Cleanup.
void Gradient_Init(NativePointerLayout* self) {
    self->m_Ptr = new GradientNEW();
}

void Gradient_Cleanup(NativePointerLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    // The cast restores the type so that the gradient's destructor runs. As m_Ptr keeps the old
    // address, this must be the handle's last use.
    delete static_cast<GradientNEW*>(self->m_Ptr);
}

void RegisterGradientInternalCalls() {
    RegisterInternalCall<GradientCalls::Init>("OrvexEngine.Gradient::Init", &Gradient_Init);
    RegisterInternalCall<GradientCalls::Cleanup>("OrvexEngine.Gradient::Cleanup", &Gradient_Cleanup);
}

void InstallGradientInternalCalls() {
    SetInternalCallClassRegistration("Gradient", &RegisterGradientInternalCalls);
}

} // namespace Orvex
