// OrvexEngine/ScriptableObjectClasses.cpp
#include "OrvexEngine/ScriptableObjectClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ScriptableObjectMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace ScriptableObjectDefinition {

using namespace EngineAssemblyDefinition;

// Adds members to the ScriptableObject class already in the image and creates TextAsset under
// Object. The managed constructor runs ScriptableObjectLayout::Construct, which passes the object
// to Internal_CreateScriptableObject; that function is also registered as a private static method
// of its own. The two public CreateInstance overloads differ only in taking a String or a Type.
// Both base classes are looked up by name, so they have to be defined before
// DefineScriptableObjectClasses runs.
void DefineScriptableObject(ManagedClass& scriptable) {
    const ManagedType* self = scriptable.GetType();
    const ManagedType* type = GetCoreType(kCoreType);
    using S = ScriptableObjectMembers;
    DefineManagedMethod<&ScriptableObjectLayout::Construct>(scriptable, ".ctor", kConstructor,
                                                            GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&S::Internal_CreateScriptableObject>(scriptable, "Internal_CreateScriptableObject",
                                                             kPrivateStatic, GetCoreType(kCoreVoid), {self});
    DefineManagedMethod<&S::CreateInstance>(scriptable, "CreateInstance", kStaticMethod, self,
                                            {GetCoreType(kCoreString)});
    DefineManagedMethod<&S::CreateInstanceOfType>(scriptable, "CreateInstance", kStaticMethod, self, {type});
    DefineManagedMethod<&S::CreateInstanceFromType>(scriptable, "CreateInstanceFromType", kPrivateStatic,
                                                    self, {type});
}

void DefineTextAsset(ManagedImage& image, ManagedClass& object) {
    using T = TextAssetMembers;
    ManagedClass* text = DefineClass<EngineObjectLayout>(image, "TextAsset", &object);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&T::GetText>(*text, "get_text", kProperty, string, {});
    DefineManagedMethod<&T::GetBytes>(*text, "get_bytes", kProperty,
                                      GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType(), {});
    // ToString reuses GetText, so both give the same text. The override is tied to the
    // parameterless ToString that Object itself declares, as the flags keep the search from going
    // up to its parents.
    DefineManagedMethod<&T::GetText>(*text, "ToString", kOverride, string, {})
        ->SetOverridden(object.FindMethod("ToString", 0, kMethodSearchNoParents | kMethodSearchInstanceOnly));
}

} // namespace ScriptableObjectDefinition
} // namespace

// Runs as the managed .ctor on an object whose memory already exists; it hands over this and sets
// no field itself.
void ScriptableObjectLayout::Construct() {
    ScriptableObjectMembers::Internal_CreateScriptableObject(this);
}

void DefineScriptableObjectClasses(ManagedImage& image) {
    using namespace ScriptableObjectDefinition;
    DefineScriptableObject(*image.FindClass(kNamespace, "ScriptableObject"));
    DefineTextAsset(image, *image.FindClass(kNamespace, "Object"));
}

} // namespace Orvex
