// Runtime/ScriptBindings/TextMeshBindings.h
#pragma once
// The native body of OrvexEngine.TextMesh's internal call, over the text mesh component.

namespace Orvex {

void RegisterTextMeshInternalCalls();
// Makes RegisterTextMeshInternalCalls the registration of the class TextMesh; before the runtime
// starts.
void InstallTextMeshInternalCalls();

} // namespace Orvex
