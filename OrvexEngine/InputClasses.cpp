#include "OrvexEngine/InputClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/InputMembers.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace Orvex {

namespace {

using namespace EngineAssemblyDefinition;
using I = InputMembers;

// The classes whose values the wrappers box; set once while the image is built.
struct BoxedClasses {
    ManagedClass* vector2 = nullptr;
    ManagedClass* vector3 = nullptr;
    ManagedClass* touch = nullptr;
    ManagedClass* touchPhase = nullptr;
};
BoxedClasses g_Boxed;

template <typename Value>
ManagedObject* Box(ManagedClass* klass, const Value& value) {
    return ManagedHeap::Box(klass, &value);
}

// The boxing wrappers of the members whose value results cross boxed.

ManagedObject* GetMousePosition(void*, void**) {
    return Box(g_Boxed.vector3, I::GetMousePosition());
}

ManagedObject* GetMouseScrollDelta(void*, void**) {
    return Box(g_Boxed.vector2, I::GetMouseScrollDelta());
}

ManagedObject* GetTouch(void*, void** arguments) {
    return Box(g_Boxed.touch, I::ReadTouch(*static_cast<int32_t*>(arguments[0])));
}

ManagedArray* GetTouches() {
    return I::GetTouches(g_Boxed.touch);
}

// Touch properties: the target is the value's address.
const TouchMembers& TouchAt(void* target) {
    return *static_cast<const TouchMembers*>(target);
}

ManagedObject* GetFingerId(void* target, void**) {
    return ManagedResultFrom<int32_t>(TouchAt(target).GetFingerId());
}

ManagedObject* GetPosition(void* target, void**) {
    return Box(g_Boxed.vector2, TouchAt(target).GetPosition());
}

ManagedObject* GetDeltaPosition(void* target, void**) {
    return Box(g_Boxed.vector2, TouchAt(target).GetDeltaPosition());
}

ManagedObject* GetTapCount(void* target, void**) {
    return ManagedResultFrom<int32_t>(TouchAt(target).GetTapCount());
}

ManagedObject* GetPhase(void* target, void**) {
    return Box(g_Boxed.touchPhase, TouchAt(target).GetPhase());
}

ManagedClass* DefineInt32Enum(ManagedImage& image, const char* name) {
    return image.DefineEnum(kNamespace, name, GetCoreClass(kCoreInt32), kManagedTypePublic);
}

void DefineTouch(ManagedImage& image) {
    ManagedClass* touch = image.DefineValueType<TouchLayout>(kNamespace, "Touch",
                                                             kManagedTypePublic | kManagedTypeSerializable);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* vector2 = g_Boxed.vector2->GetType();
    const ManagedType* phase = g_Boxed.touchPhase->GetType();
    touch->AddField("m_FingerId", &TouchLayout::m_FingerId, integer, kManagedFieldPrivate);
    touch->AddField("m_Position", &TouchLayout::m_Position, vector2, kManagedFieldPrivate);
    touch->AddField("m_RawPosition", &TouchLayout::m_RawPosition, vector2, kManagedFieldPrivate);
    touch->AddField("m_PositionDelta", &TouchLayout::m_PositionDelta, vector2, kManagedFieldPrivate);
    touch->AddField("m_TimeDelta", &TouchLayout::m_TimeDelta, single, kManagedFieldPrivate);
    touch->AddField("m_TapCount", &TouchLayout::m_TapCount, integer, kManagedFieldPrivate);
    touch->AddField("m_Phase", &TouchLayout::m_Phase, phase, kManagedFieldPrivate);
    touch->AddMethod("get_fingerId", kPublicMethod, integer, &GetFingerId, {});
    touch->AddMethod("get_position", kPublicMethod, vector2, &GetPosition, {});
    touch->AddMethod("get_deltaPosition", kPublicMethod, vector2, &GetDeltaPosition, {});
    touch->AddMethod("get_tapCount", kPublicMethod, integer, &GetTapCount, {});
    touch->AddMethod("get_phase", kPublicMethod, phase, &GetPhase, {});
    g_Boxed.touch = touch;
}

void DefineKeyMembers(ManagedClass& input, const ManagedType* keyCode) {
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    DefineManagedMethod<&I::GetKey>(input, "GetKey", kStaticMethod, boolean, {keyCode});
    DefineManagedMethod<&I::GetKeyDown>(input, "GetKeyDown", kStaticMethod, boolean, {keyCode});
    DefineManagedMethod<&I::GetKeyUp>(input, "GetKeyUp", kStaticMethod, boolean, {keyCode});
}

void DefineAxisAndMouseMembers(ManagedClass& input) {
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&I::GetAxis>(input, "GetAxis", kStaticMethod, single, {string});
    DefineManagedMethod<&I::GetAxisRaw>(input, "GetAxisRaw", kStaticMethod, single, {string});
    DefineManagedMethod<&I::GetButtonDown>(input, "GetButtonDown", kStaticMethod, boolean, {string});
    DefineManagedMethod<&I::GetMouseButton>(input, "GetMouseButton", kStaticMethod, boolean, {integer});
    DefineManagedMethod<&I::GetMouseButtonDown>(input, "GetMouseButtonDown", kStaticMethod, boolean,
                                                {integer});
    DefineManagedMethod<&I::GetMouseButtonUp>(input, "GetMouseButtonUp", kStaticMethod, boolean, {integer});
    input.AddMethod("get_mousePosition", kStaticMethod, g_Boxed.vector3->GetType(), &GetMousePosition, {});
    input.AddMethod("get_mouseScrollDelta", kStaticMethod, g_Boxed.vector2->GetType(), &GetMouseScrollDelta,
                    {});
    DefineManagedMethod<&I::GetInputString>(input, "get_inputString", kStaticMethod, string, {});
    DefineManagedMethod<&I::GetMousePresent>(input, "get_mousePresent", kStaticMethod, boolean, {});
}

void DefineTouchAndCompositionMembers(ManagedClass& input, const ManagedType* compositionMode) {
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&I::GetTouchCount>(input, "get_touchCount", kStaticMethod, integer, {});
    input.AddMethod("GetTouch", kStaticMethod, g_Boxed.touch->GetType(), &GetTouch, {integer});
    DefineManagedMethod<&GetTouches>(input, "get_touches", kStaticMethod,
                                     g_Boxed.touch->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&I::GetTouchSupported>(input, "get_touchSupported", kStaticMethod,
                                               GetCoreType(kCoreBoolean), {});
    DefineManagedMethod<&I::SetIMECompositionMode>(input, "set_imeCompositionMode", kStaticMethod, none,
                                                   {compositionMode});
    DefineManagedMethod<&I::GetCompositionString>(input, "get_compositionString", kStaticMethod, string, {});
    DefineManagedMethod<&I::SetCompositionCursorPos>(input, "set_compositionCursorPos", kStaticMethod, none,
                                                     {g_Boxed.vector2->GetType()});
}

} // namespace

void DefineInputClasses(ManagedImage& image) {
    g_Boxed.vector2 = image.FindClass(kNamespace, "Vector2");
    g_Boxed.vector3 = image.FindClass(kNamespace, "Vector3");
    g_Boxed.touchPhase = DefineInt32Enum(image, "TouchPhase");
    const ManagedType* keyCode = DefineInt32Enum(image, "KeyCode")->GetType();
    const ManagedType* compositionMode = DefineInt32Enum(image, "IMECompositionMode")->GetType();
    DefineTouch(image);
    ManagedClass* input =
        image.DefineClass<ManagedObject>(kNamespace, "Input", GetCoreClass(kCoreObject),
                                         kManagedTypePublic | kManagedTypeAbstract | kManagedTypeSealed);
    DefineKeyMembers(*input, keyCode);
    DefineAxisAndMouseMembers(*input);
    DefineTouchAndCompositionMembers(*input, compositionMode);
}

} // namespace Orvex
