// Runtime/ScriptBindings/TextMeshBindings.cpp
#include "Runtime/ScriptBindings/TextMeshBindings.h"

#include "OrvexEngine/Interop/TextMeshCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/TextMesh.h"

namespace Orvex {
namespace {

// A null text is the empty one.
void TextMesh_set_text(EngineObjectLayout* self, ManagedString* value) {
    auto& textMesh =
        *static_cast<TextMesh*>(SelfCheck<TextMesh::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
    textMesh.SetText(value != nullptr ? ManagedStringToUTF8(value) : std::string());
}

} // namespace

void RegisterTextMeshInternalCalls() {
    RegisterInternalCall<TextMeshCalls::set_text>("OrvexEngine.TextMesh::set_text", &TextMesh_set_text);
}

void InstallTextMeshInternalCalls() {
    SetInternalCallClassRegistration("TextMesh", &RegisterTextMeshInternalCalls);
}

} // namespace Orvex
