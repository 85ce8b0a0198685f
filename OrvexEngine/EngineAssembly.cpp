// OrvexEngine/EngineAssembly.cpp
#include "OrvexEngine/EngineAssembly.h"

#include "OrvexEngine/ColliderClasses.h"
#include "OrvexEngine/CollisionClasses.h"
#include "OrvexEngine/ColorClasses.h"
#include "OrvexEngine/DeclaredClasses.h"
#include "OrvexEngine/DisplayClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GeometryClasses.h"
#include "OrvexEngine/GradientClass.h"
#include "OrvexEngine/InputClasses.h"
#include "OrvexEngine/Interop/ScriptBehaviourCalls.h"
#include "OrvexEngine/MathfClass.h"
#include "OrvexEngine/Matrix4x4Class.h"
#include "OrvexEngine/ObjectClass.h"
#include "OrvexEngine/PhysicMaterialClass.h"
#include "OrvexEngine/QuaternionClass.h"
#include "OrvexEngine/RandomClass.h"
#include "OrvexEngine/RigidbodyClass.h"
#include "OrvexEngine/StackTraceClasses.h"
#include "OrvexEngine/TouchScreenKeyboardClass.h"
#include "OrvexEngine/VectorClasses.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

ManagedClass* DefinePlainClass(ManagedImage& image, const char* name) {
    return DefineClass(image, name, GetCoreClass(kCoreObject));
}

ManagedClass* DefineNativePointerClass(ManagedImage& image, const char* name, uint32_t flags = kPublicClass) {
    ManagedClass* klass = DefineClass<NativePointerLayout>(image, name, GetCoreClass(kCoreObject), flags);
    klass->AddField("m_Ptr", &NativePointerLayout::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    return klass;
}

// Results of the layout box as this class.
template <typename Layout>
void DefineValueType(ManagedImage& image, const char* name) {
    ManagedValueClass<Layout>::s_Class = image.DefineValueType<Layout>(kNamespace, name, kSerializableClass);
}

ManagedClass* DefineObjectHierarchy(ManagedImage& image) {
    ManagedClass* object = DefineObjectClass(image);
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
    DefineValueType<QuaternionLayout>(image, "Quaternion");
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
        static ManagedInternalCallBinding binding("OrvexEngine.Coroutine::ReleaseCoroutine()");
        binding.Get<CoroutineCalls::ReleaseCoroutine>()(this);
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
    for (const char* name : {"AnimationCurve", "RectOffset", "GUIStyle"})
        DefineNativePointerClass(image, name, kSerializableClass);
}

// SetupCoroutine.InvokeMember: the named one-parameter method of the target's class, invoked with
// the argument converted to its parameter.
ManagedObject* InvokeMember(ManagedObject* target, ManagedString* name, ManagedObject* argument) {
    if (target == nullptr || name == nullptr)
        return nullptr;
    const ManagedMethod* method =
        target->m_Class->FindMethod(ManagedStringToUTF8(name).c_str(), 1, kMethodSearchInstanceOnly);
    if (method == nullptr)
        return nullptr;
    ManagedObject* arguments[] = {argument};
    ManagedObject* exception = nullptr;
    ManagedObject* result = method->InvokeWithObjects(target, arguments, 1, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

// No attribute names required components yet.
ManagedObject* GetRequiredComponents(ManagedObject*) {
    return nullptr;
}

void BeginGUI(int32_t, int32_t, int32_t) {}
void EndGUI(int32_t) {}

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
}

void DefineEngineAssembly(ManagedImage& image) {
    DefineValueTypes(image);
    DefineMathfClass(image);
    DefineVectorMembers(image);
    DefineQuaternionMembers(image);
    DefineMatrix4x4Members(image);
    DefineColorMembers(image);
    DefineGeometryClasses(image);
    DefineRandomClass(image);
    DefineGradientClasses(image);
    ManagedClass* scriptBehaviour = DefineObjectHierarchy(image);
    DefineRigidbodyClass(image);
    DefinePhysicMaterialClass(image);
    DefineColliderClasses(image);
    DefineCollisionClasses(image);
    DefineCoroutineClasses(image);
    DefineBehaviourMethods(*scriptBehaviour, image.FindClass(kNamespace, "Coroutine")->GetType());
    DefineSerializationClasses(image);
    DefineUtilityClasses(image);
    DeclareTableClasses(image);
    DefineStackTraceClasses(image);
    DefineInputClasses(image);
    DefineDisplayClass(image);
    DefineTouchScreenKeyboardClass(image);
}

} // namespace

ManagedObject* ScriptBehaviourLayout::StartCoroutine_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
    return binding.Get<ScriptBehaviourCalls::StartCoroutine_Auto>()(this, routine);
}

ManagedObject* ScriptBehaviourLayout::StartCoroutine(ManagedString* methodName, ManagedObject* value) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
    return binding.Get<ScriptBehaviourCalls::StartCoroutine>()(this, methodName, value);
}

void ScriptBehaviourLayout::StopCoroutine(ManagedString* methodName) {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopCoroutine(System.String)");
    binding.Get<ScriptBehaviourCalls::StopCoroutine>()(this, methodName);
}

void ScriptBehaviourLayout::StopCoroutineViaEnumerator_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
    binding.Get<ScriptBehaviourCalls::StopCoroutineViaEnumerator_Auto>()(this, routine);
}

void ScriptBehaviourLayout::StopCoroutine_Auto(ManagedObject* routine) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.ScriptBehaviour::StopCoroutine_Auto(OrvexEngine.Coroutine)");
    binding.Get<ScriptBehaviourCalls::StopCoroutine_Auto>()(this, routine);
}

void ScriptBehaviourLayout::StopAllCoroutines() {
    static ManagedInternalCallBinding binding("OrvexEngine.ScriptBehaviour::StopAllCoroutines()");
    binding.Get<ScriptBehaviourCalls::StopAllCoroutines>()(this);
}

void RegisterEngineAssembly() {
    ManagedRuntime::GetDomain()->RegisterImage("OrvexEngine", "OrvexEngine.dll", &DefineEngineAssembly);
}

} // namespace Orvex
