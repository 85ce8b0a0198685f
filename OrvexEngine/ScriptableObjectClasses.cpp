// OrvexEngine/ScriptableObjectClasses.cpp
#include "OrvexEngine/ScriptableObjectClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/ScriptableObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace ScriptableObjectDefinition {

using namespace EngineAssemblyDefinition;

void Internal_CreateScriptableObject(EngineObjectLayout* self) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject(OrvexEngine.ScriptableObject)");
    binding.Get<ScriptableObjectCalls::Internal_CreateScriptableObject>()(self);
}

EngineObjectLayout* CreateInstance(ManagedString* className) {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptableObject::CreateInstance(System.String)");
    return binding.Get<ScriptableObjectCalls::CreateInstance>()(className);
}

EngineObjectLayout* CreateInstanceFromType(ManagedObject* type) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptableObject::CreateInstanceFromType(System.Type)");
    return binding.Get<ScriptableObjectCalls::CreateInstanceFromType>()(type);
}

EngineObjectLayout* CreateInstanceOfType(ManagedObject* type) {
    return CreateInstanceFromType(type);
}

struct TextAssetMembers : EngineObjectLayout {
    ManagedString* GetText() {
        static ManagedInternalCallBinding binding("OrvexEngine.TextAsset::get_text()");
        return binding.Get<TextAssetCalls::get_text>()(this);
    }
    ManagedArray* GetBytes() {
        static ManagedInternalCallBinding binding("OrvexEngine.TextAsset::get_bytes()");
        return binding.Get<TextAssetCalls::get_bytes>()(this);
    }
};

void DefineScriptableObject(ManagedClass& scriptable) {
    const ManagedType* self = scriptable.GetType();
    const ManagedType* type = GetCoreType(kCoreType);
    DefineManagedMethod<&ScriptableObjectLayout::Construct>(scriptable, ".ctor", kConstructor,
                                                            GetCoreType(kCoreVoid), {});
    DefineManagedMethod<&Internal_CreateScriptableObject>(scriptable, "Internal_CreateScriptableObject",
                                                          kPrivateStatic, GetCoreType(kCoreVoid), {self});
    DefineManagedMethod<&CreateInstance>(scriptable, "CreateInstance", kStaticMethod, self,
                                         {GetCoreType(kCoreString)});
    DefineManagedMethod<&CreateInstanceOfType>(scriptable, "CreateInstance", kStaticMethod, self, {type});
    DefineManagedMethod<&CreateInstanceFromType>(scriptable, "CreateInstanceFromType", kPrivateStatic, self,
                                                 {type});
}

void DefineTextAsset(ManagedImage& image, ManagedClass& object) {
    using T = TextAssetMembers;
    ManagedClass* text = DefineClass<EngineObjectLayout>(image, "TextAsset", &object);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&T::GetText>(*text, "get_text", kProperty, string, {});
    DefineManagedMethod<&T::GetBytes>(*text, "get_bytes", kProperty,
                                      GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&T::GetText>(*text, "ToString", kOverride, string, {})
        ->SetOverridden(object.FindMethod("ToString", 0, kMethodSearchNoParents | kMethodSearchInstanceOnly));
}

} // namespace ScriptableObjectDefinition
} // namespace

void ScriptableObjectLayout::Construct() {
    ScriptableObjectDefinition::Internal_CreateScriptableObject(this);
}

void DefineScriptableObjectClasses(ManagedImage& image) {
    using namespace ScriptableObjectDefinition;
    DefineScriptableObject(*image.FindClass(kNamespace, "ScriptableObject"));
    DefineTextAsset(image, *image.FindClass(kNamespace, "Object"));
}

} // namespace Orvex
