// OrvexEngine/EngineAssembly.cpp
#include "OrvexEngine/EngineAssembly.h"

#include "OrvexEngine/DisplayClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/InputClasses.h"
#include "OrvexEngine/TouchScreenKeyboardClass.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/InternalCallBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

struct Vector2Layout {
    float x, y;
};
struct Vector3Layout {
    float x, y, z;
};
struct Vector4Layout {
    float x, y, z, w;
};
struct RectLayout {
    float x, y, width, height;
};
struct Matrix4x4Layout {
    float m[16];
};
struct BoundsLayout {
    Vector3Layout center, extents;
};
struct ColorLayout {
    float r, g, b, a;
};
struct Color32Layout {
    uint8_t r, g, b, a;
};
struct LayerMaskLayout {
    int32_t m_Mask;
};

ManagedClass* DefinePlainClass(ManagedImage& image, const char* name) {
    return DefineClass(image, name, GetCoreClass(kCoreObject));
}

ManagedClass* DefineNativePointerClass(ManagedImage& image, const char* name, uint32_t flags = kPublicClass) {
    ManagedClass* klass = DefineClass<NativePointerLayout>(image, name, GetCoreClass(kCoreObject), flags);
    klass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    return klass;
}

template <typename Layout>
void DefineValueType(ManagedImage& image, const char* name) {
    image.DefineValueType<Layout>(kNamespace, name, kSerializableClass);
}

ManagedClass* DefineObjectHierarchy(ManagedImage& image) {
    ManagedClass* object = DefineClass<EngineObjectLayout>(image, "Object", GetCoreClass(kCoreObject));
    object->AddField("m_InstanceID", &EngineObjectLayout::m_InstanceID, GetCoreType(kCoreInt32),
                     kManagedFieldPrivate);
    object->AddField("m_CachedPtr", &EngineObjectLayout::m_CachedPtr, GetCoreType(kCoreIntPtr),
                     kManagedFieldPrivate);
    ManagedClass* component = DefineClass<EngineObjectLayout>(image, "Component", object);
    DefineClass<EngineObjectLayout>(image, "GameObject", object);
    DefineClass<EngineObjectLayout>(image, "Transform", component);
    ManagedClass* behaviour = DefineClass<EngineObjectLayout>(image, "Behaviour", component);
    DefineClass<EngineObjectLayout>(image, "ScriptableObject", object);
    ManagedClass* texture = DefineClass<EngineObjectLayout>(image, "Texture", object);
    DefineClass<EngineObjectLayout>(image, "Texture2D", texture);
    DefineClass<EngineObjectLayout>(image, "RenderTexture", texture);
    DefineClass<EngineObjectLayout>(image, "Font", object);
    return DefineClass<ScriptBehaviourLayout>(image, "ScriptBehaviour", behaviour);
}

void DefineValueTypes(ManagedImage& image) {
    DefineValueType<Vector2Layout>(image, "Vector2");
    DefineValueType<Vector3Layout>(image, "Vector3");
    DefineValueType<Vector4Layout>(image, "Vector4");
    DefineValueType<Vector4Layout>(image, "Quaternion");
    DefineValueType<RectLayout>(image, "Rect");
    DefineValueType<Matrix4x4Layout>(image, "Matrix4x4");
    DefineValueType<BoundsLayout>(image, "Bounds");
    DefineValueType<ColorLayout>(image, "Color");
    DefineValueType<Color32Layout>(image, "Color32");
    DefineValueType<LayerMaskLayout>(image, "LayerMask");
}

struct CoroutineLayout : NativePointerLayout {
    // The wrapper is going away: the native record loses its holder.
    void ReleaseCoroutine() {
        static InternalCallBinding binding("OrvexEngine.Coroutine::ReleaseCoroutine()");
        binding.Get<void(ScriptingObject*)>()(AsScripting(this));
    }
};

// Coroutines and the waits they yield; the script host reads the waits' fields and the
// coroutine's record.
void DefineCoroutineClasses(ManagedImage& image) {
    ManagedClass* yieldInstruction = DefinePlainClass(image, "YieldInstruction");
    ManagedClass* seconds = DefineClass<WaitForSecondsLayout>(image, "WaitForSeconds", yieldInstruction);
    seconds->AddField("m_Seconds", &WaitForSecondsLayout::m_Seconds, GetCoreType(kCoreSingle),
                      kManagedFieldPrivate);
    DefineClass(image, "WaitForFixedUpdate", yieldInstruction);
    DefineClass(image, "WaitForEndOfFrame", yieldInstruction);
    ManagedClass* coroutine = DefineNativePointerClass(image, "Coroutine");
    DefineManagedMethod<&CoroutineLayout::ReleaseCoroutine>(*coroutine, "ReleaseCoroutine", kPublicMethod,
                                                            GetCoreType(kCoreVoid), {});
    DefineNativePointerClass(image, "AsyncOperation");
}

void DefineBehaviourMethods(ManagedClass& behaviour, const ManagedType* coroutine) {
    const ManagedType* enumerator = GetCoreType(kCoreEnumerator);
    const ManagedType* none = GetCoreType(kCoreVoid);
    using B = ScriptBehaviourLayout;
    DefineManagedMethod<&B::StartCoroutine_Auto>(behaviour, "StartCoroutine_Auto", kPublicMethod, coroutine,
                                                 {enumerator});
    DefineManagedMethod<&B::StartCoroutine>(behaviour, "StartCoroutine", kPublicMethod, coroutine,
                                            {GetCoreType(kCoreString), GetCoreType(kCoreObject)});
    DefineManagedMethod<&B::StopCoroutine>(behaviour, "StopCoroutine", kPublicMethod, none,
                                           {GetCoreType(kCoreString)});
    DefineManagedMethod<&B::StopCoroutineViaEnumerator_Auto>(behaviour, "StopCoroutineViaEnumerator_Auto",
                                                             kPublicMethod, none, {enumerator});
    DefineManagedMethod<&B::StopCoroutine_Auto>(behaviour, "StopCoroutine_Auto", kPublicMethod, none,
                                                {coroutine});
    DefineManagedMethod<&B::StopAllCoroutines>(behaviour, "StopAllCoroutines", kPublicMethod, none, {});
}

void DefineSerializationClasses(ManagedImage& image) {
    ManagedClass* attribute = GetCoreClass(kCoreAttribute);
    DefineClass(image, "SerializeField", attribute);
    DefineClass(image, "SerializePrivateVariables", attribute);
    ManagedClass* receiver =
        image.DefineInterface(kNamespace, "ISerializationCallbackReceiver", kPublicClass);
    receiver->AddMethod("OnBeforeSerialize", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract,
                        GetCoreType(kCoreVoid), nullptr, {});
    receiver->AddMethod("OnAfterDeserialize", kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract,
                        GetCoreType(kCoreVoid), nullptr, {});
    // Their native values come with the scripting API's wrappers of these classes.
    for (const char* name : {"AnimationCurve", "Gradient", "RectOffset", "GUIStyle"})
        DefineNativePointerClass(image, name, kSerializableClass);
}

// SetupCoroutine.InvokeMember: the named one-parameter method of the target's class, invoked with
// the argument converted to its parameter.
ManagedObject* InvokeMember(ManagedObject* target, ManagedString* name, ManagedObject* argument) {
    if (target == nullptr || name == nullptr)
        return nullptr;
    std::string methodName;
    ScriptingStringToUTF8(methodName, reinterpret_cast<ScriptingString*>(name));
    ScriptingMethod* method = nullptr;
    ScriptingFindMethod(&method, ScriptingObjectGetClass(AsScripting(target)), methodName.c_str(), 1);
    if (method == nullptr)
        return nullptr;
    void* arguments[] = {argument};
    ScriptingObject* exception = nullptr;
    ScriptingObject* result =
        ScriptingInvokeMethodWithArgs(method, AsScripting(target), arguments, 1, &exception, true);
    if (exception != nullptr)
        RaiseManagedException(reinterpret_cast<ManagedException*>(exception));
    return AsManaged(result);
}

// No attribute names required components yet.
ManagedObject* GetRequiredComponents(ManagedObject*) {
    return nullptr;
}

void BeginGUI(int32_t, int32_t, int32_t) {}
void EndGUI(int32_t) {}

ManagedObject* ExtractStackTrace() {
    return reinterpret_cast<ManagedObject*>(ScriptingStringNew(""));
}

ManagedObject* PostprocessStacktrace(ManagedObject* trace, bool) {
    return trace;
}

void SetProjectFolder(ManagedObject*) {}

// (exception, out message, out stack trace): out parameters arrive as the addresses of the slots.
ManagedObject* ExtractStringFromExceptionInternal(void*, void** arguments) {
    const ManagedException* exception =
        static_cast<const ManagedException*>(static_cast<ManagedObject*>(arguments[0]));
    std::string message;
    if (exception != nullptr && exception->m_Message != nullptr)
        ScriptingStringToUTF8(message, reinterpret_cast<ScriptingString*>(exception->m_Message));
    *static_cast<ManagedObject**>(arguments[1]) =
        reinterpret_cast<ManagedObject*>(ScriptingStringNew(message.c_str()));
    *static_cast<ManagedObject**>(arguments[2]) = reinterpret_cast<ManagedObject*>(ScriptingStringNew(""));
    return nullptr;
}

void DefineUtilityClasses(ManagedImage& image) {
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* setup = DefinePlainClass(image, "SetupCoroutine");
    DefineManagedMethod<&InvokeMember>(*setup, "InvokeMember", kStaticMethod, object,
                                       {object, string, object});
    ManagedClass* attributes = DefinePlainClass(image, "AttributeHelperEngine");
    DefineManagedMethod<&GetRequiredComponents>(*attributes, "GetRequiredComponents", kStaticMethod,
                                                GetCoreClass(kCoreType)->GetArrayClass(1)->GetType(),
                                                {GetCoreType(kCoreType)});
    ManagedClass* gui = DefinePlainClass(image, "GUIUtility");
    DefineManagedMethod<&BeginGUI>(*gui, "BeginGUI", kStaticMethod, none, {integer, integer, integer});
    DefineManagedMethod<&EndGUI>(*gui, "EndGUI", kStaticMethod, none, {integer});
    ManagedClass* trace = DefinePlainClass(image, "StackTraceUtility");
    DefineManagedMethod<&ExtractStackTrace>(*trace, "ExtractStackTrace", kStaticMethod, string, {});
    DefineManagedMethod<&PostprocessStacktrace>(*trace, "PostprocessStacktrace", kStaticMethod, string,
                                                {string, GetCoreType(kCoreBoolean)});
    DefineManagedMethod<&SetProjectFolder>(*trace, "SetProjectFolder", kStaticMethod, none, {string});
    trace->AddMethod("ExtractStringFromExceptionInternal", kStaticMethod, none,
                     &ExtractStringFromExceptionInternal, {object, string, string});
}

void DefineEngineAssembly(ManagedImage& image) {
    ManagedClass* scriptBehaviour = DefineObjectHierarchy(image);
    DefineValueTypes(image);
    DefineCoroutineClasses(image);
    DefineBehaviourMethods(*scriptBehaviour, image.FindClass(kNamespace, "Coroutine")->GetType());
    DefineSerializationClasses(image);
    DefineUtilityClasses(image);
    DefineClass<ManagedException>(image, "OrvexException", GetCoreClass(kCoreException));
    DefineInputClasses(image);
    DefineDisplayClass(image);
    DefineTouchScreenKeyboardClass(image);
}

} // namespace

ManagedObject* ScriptBehaviourLayout::StartCoroutine_Auto(ManagedObject* routine) {
    static InternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
    return AsManaged(binding.Get<ScriptingObject*(ScriptingObject*, ScriptingObject*)>()(
        AsScripting(this), AsScripting(routine)));
}

ManagedObject* ScriptBehaviourLayout::StartCoroutine(ManagedString* methodName, ManagedObject* value) {
    static InternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
    return AsManaged(binding.Get<ScriptingObject*(ScriptingObject*, ScriptingString*, ScriptingObject*)>()(
        AsScripting(this), reinterpret_cast<ScriptingString*>(methodName), AsScripting(value)));
}

void ScriptBehaviourLayout::StopCoroutine(ManagedString* methodName) {
    static InternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopCoroutine(System.String)");
    binding.Get<void(ScriptingObject*, ScriptingString*)>()(AsScripting(this),
                                                            reinterpret_cast<ScriptingString*>(methodName));
}

void ScriptBehaviourLayout::StopCoroutineViaEnumerator_Auto(ManagedObject* routine) {
    static InternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
    binding.Get<void(ScriptingObject*, ScriptingObject*)>()(AsScripting(this), AsScripting(routine));
}

void ScriptBehaviourLayout::StopCoroutine_Auto(ManagedObject* routine) {
    static InternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutine_Auto(OrvexEngine.Coroutine)");
    binding.Get<void(ScriptingObject*, ScriptingObject*)>()(AsScripting(this), AsScripting(routine));
}

void ScriptBehaviourLayout::StopAllCoroutines() {
    static InternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopAllCoroutines()");
    binding.Get<void(ScriptingObject*)>()(AsScripting(this));
}

void RegisterEngineAssembly() {
    ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineAssembly);
}

} // namespace Orvex
