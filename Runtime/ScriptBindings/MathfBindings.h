// Runtime/ScriptBindings/MathfBindings.h
#pragma once
// The native bodies of OrvexEngine.Mathf's internal calls: the gamma conversions of single channels.

namespace Orvex {

float Mathf_GammaToLinearSpace(float value);
float Mathf_LinearToGammaSpace(float value);

void RegisterMathfInternalCalls();
// Makes RegisterMathfInternalCalls the registration of the class Mathf; before the runtime starts.
void InstallMathfInternalCalls();

} // namespace Orvex
