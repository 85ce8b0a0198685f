// Runtime/ScriptBindings/ScriptableObjectBindings.cpp
#include "Runtime/ScriptBindings/ScriptableObjectBindings.h"

#include "OrvexEngine/Interop/ScriptableObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptableObjectCreation.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <cstring>

namespace Orvex {
namespace {

// Connects the script classes ScriptableObject and TextAsset to native code. Calls arrive with
// managed handles, which are converted to scripting types, handed to the creation functions or to
// a text asset, and converted back for the return. The constructor call works on the script object
// it is given, while the two CreateInstance calls return one. Both text asset calls pass the same
// check of self before they read the content.
void ScriptableObject_Internal_CreateScriptableObject(EngineObjectLayout* self) {
    CreateScriptableObjectForWrapper(AsScripting(self));
}

// The UTF-8 text is a temporary that lives until the creation call returns, so the pointer is good
// only during that call.
EngineObjectLayout* ScriptableObject_CreateInstance(ManagedString* className) {
    return AsEngineObject(CreateScriptableObjectByName(ManagedStringToUTF8(className).c_str()));
}

EngineObjectLayout* ScriptableObject_CreateInstanceFromType(ManagedObject* type) {
    return AsEngineObject(CreateScriptableObjectFromType(AsScripting(type)));
}

// Refers to the asset's own text, not a copy. A self that fails the check raises before GetText is
// reached.
const EngineString& RequireContent(EngineObjectLayout* self) {
    return static_cast<TextAsset*>(
               SelfCheck<TextAsset::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)))
        ->GetText();
}

// The text ends at the content's first zero byte.
ManagedString* TextAsset_get_text(EngineObjectLayout* self) {
    return AsManaged(ScriptingStringNew(RequireContent(self).c_str()));
}

// Copies the whole content, zero bytes included: 5 bytes with a zero at index 2 give an array of 5
// here, while get_text makes its string from the first 2.
ManagedArray* TextAsset_get_bytes(EngineObjectLayout* self) {
    const EngineString& content = RequireContent(self);
    ScriptingClass* byteClass = ScriptingClassFromName(ScriptingGetCorlib(), "System", "Byte");
    ScriptingArray* bytes = ScriptingArrayNew(byteClass, static_cast<int32_t>(content.size()));
    // Empty content skips the copy and returns the zero-length array.
    if (bytes != nullptr && !content.empty())
        std::memcpy(ScriptingArrayElementAddress(bytes, 0, 1), content.data(), content.size());
    return reinterpret_cast<ManagedArray*>(bytes);
}

} // namespace

void RegisterScriptableObjectInternalCalls() {
    using C = ScriptableObjectCalls;
    RegisterInternalCall<C::Internal_CreateScriptableObject>(
        "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject",
        &ScriptableObject_Internal_CreateScriptableObject);
    RegisterInternalCall<C::CreateInstance>("OrvexEngine.ScriptableObject::CreateInstance",
                                            &ScriptableObject_CreateInstance);
    RegisterInternalCall<C::CreateInstanceFromType>("OrvexEngine.ScriptableObject::CreateInstanceFromType",
                                                    &ScriptableObject_CreateInstanceFromType);
}

void RegisterTextAssetInternalCalls() {
    RegisterInternalCall<TextAssetCalls::get_text>("OrvexEngine.TextAsset::get_text", &TextAsset_get_text);
    RegisterInternalCall<TextAssetCalls::get_bytes>("OrvexEngine.TextAsset::get_bytes", &TextAsset_get_bytes);
}

void InstallScriptableObjectInternalCalls() {
    SetInternalCallClassRegistration("ScriptableObject", &RegisterScriptableObjectInternalCalls);
    SetInternalCallClassRegistration("TextAsset", &RegisterTextAssetInternalCalls);
}

} // namespace Orvex
