// Runtime/ScriptBindings/TextGeneratorBindings.h
#pragma once
// The native bodies of OrvexEngine.TextGenerator: the native generator's life, its populate, and
// its vertices, character and line records copied into script lists and arrays.

namespace Orvex {

void RegisterTextGeneratorInternalCalls();
// Makes RegisterTextGeneratorInternalCalls the registration of the class TextGenerator; before the
// runtime starts.
void InstallTextGeneratorInternalCalls();

} // namespace Orvex
