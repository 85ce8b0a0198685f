// Runtime/ScriptBindings/GradientBindings.h
#pragma once
// The native bodies of OrvexEngine.Gradient's internal calls: the managed handle creates and
// releases the engine gradient it owns.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

// A default gradient (two colour and two alpha keys), its address stored in m_Ptr.
void Gradient_Init(NativePointerLayout* self);
// Nothing for a null object or a null m_Ptr; m_Ptr is left as it was.
void Gradient_Cleanup(NativePointerLayout* self);

void RegisterGradientInternalCalls();
// Makes RegisterGradientInternalCalls the registration of the class Gradient; before the runtime starts.
void InstallGradientInternalCalls();

} // namespace Orvex
