#include "OrvexEngine/InputClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/InputCalls.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"

namespace Orvex {

namespace {

using namespace EngineAssemblyDefinition;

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

// The wrappers: each finds its internal call by the full text on its first call.

bool GetKey(int32_t key) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyInt(System.Int32)");
    return binding.Get<InputCalls::GetKeyInt>()(key);
}

bool GetKeyDown(int32_t key) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyDownInt(System.Int32)");
    return binding.Get<InputCalls::GetKeyDownInt>()(key);
}

bool GetKeyUp(int32_t key) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyUpInt(System.Int32)");
    return binding.Get<InputCalls::GetKeyUpInt>()(key);
}

float GetAxis(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetAxis(System.String)");
    return binding.Get<InputCalls::GetAxis>()(name);
}

float GetAxisRaw(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetAxisRaw(System.String)");
    return binding.Get<InputCalls::GetAxisRaw>()(name);
}

bool GetButtonDown(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetButtonDown(System.String)");
    return binding.Get<InputCalls::GetButtonDown>()(name);
}

bool GetMouseButton(int32_t button) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButton(System.Int32)");
    return binding.Get<InputCalls::GetMouseButton>()(button);
}

bool GetMouseButtonDown(int32_t button) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButtonDown(System.Int32)");
    return binding.Get<InputCalls::GetMouseButtonDown>()(button);
}

bool GetMouseButtonUp(int32_t button) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButtonUp(System.Int32)");
    return binding.Get<InputCalls::GetMouseButtonUp>()(button);
}

ManagedObject* GetMousePosition(void*, void**) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_mousePosition()");
    return Box(g_Boxed.vector3, binding.Get<InputCalls::get_mousePosition>()());
}

ManagedObject* GetMouseScrollDelta(void*, void**) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_mouseScrollDelta()");
    return Box(g_Boxed.vector2, binding.Get<InputCalls::get_mouseScrollDelta>()());
}

ManagedString* GetInputString() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_inputString()");
    return binding.Get<InputCalls::get_inputString>()();
}

int32_t GetTouchCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_touchCount()");
    return binding.Get<InputCalls::get_touchCount>()();
}

TouchLayout ReadTouch(int32_t index) {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::GetTouch(System.Int32)");
    TouchLayout touch{};
    binding.Get<InputCalls::GetTouch>()(&touch, index);
    return touch;
}

ManagedObject* GetTouch(void*, void** arguments) {
    return Box(g_Boxed.touch, ReadTouch(*static_cast<int32_t*>(arguments[0])));
}

ManagedArray* GetTouches() {
    const int32_t count = GetTouchCount();
    ManagedArray* touches = ManagedHeap::NewArray(g_Boxed.touch, count);
    for (int32_t i = 0; i < count; ++i)
        *static_cast<TouchLayout*>(
            ManagedArrayElementAddress(touches, static_cast<size_t>(i), sizeof(TouchLayout))) = ReadTouch(i);
    return touches;
}

void SetIMECompositionMode(int32_t mode) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Input::set_imeCompositionMode(OrvexEngine.IMECompositionMode)");
    binding.Get<InputCalls::set_imeCompositionMode>()(mode);
}

ManagedString* GetCompositionString() {
    static ManagedInternalCallBinding binding("OrvexEngine.Input::get_compositionString()");
    return binding.Get<InputCalls::get_compositionString>()();
}

void SetCompositionCursorPos(Vector2Layout position) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Input::INTERNAL_set_compositionCursorPos(OrvexEngine.Vector2&)");
    binding.Get<InputCalls::INTERNAL_set_compositionCursorPos>()(&position);
}

bool GetMousePresent() {
    return false;
}

bool GetTouchSupported() {
    return true;
}

// Touch properties: the target is the value's address.
const TouchLayout& TouchAt(void* target) {
    return *static_cast<const TouchLayout*>(target);
}

ManagedObject* GetFingerId(void* target, void**) {
    return ManagedResultFrom<int32_t>(TouchAt(target).m_FingerId);
}

ManagedObject* GetPosition(void* target, void**) {
    return Box(g_Boxed.vector2, TouchAt(target).m_Position);
}

ManagedObject* GetDeltaPosition(void* target, void**) {
    return Box(g_Boxed.vector2, TouchAt(target).m_PositionDelta);
}

ManagedObject* GetTapCount(void* target, void**) {
    return ManagedResultFrom<int32_t>(TouchAt(target).m_TapCount);
}

ManagedObject* GetPhase(void* target, void**) {
    return Box(g_Boxed.touchPhase, TouchAt(target).m_Phase);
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
    DefineManagedMethod<&GetKey>(input, "GetKey", kStaticMethod, boolean, {keyCode});
    DefineManagedMethod<&GetKeyDown>(input, "GetKeyDown", kStaticMethod, boolean, {keyCode});
    DefineManagedMethod<&GetKeyUp>(input, "GetKeyUp", kStaticMethod, boolean, {keyCode});
}

void DefineAxisAndMouseMembers(ManagedClass& input) {
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&GetAxis>(input, "GetAxis", kStaticMethod, single, {string});
    DefineManagedMethod<&GetAxisRaw>(input, "GetAxisRaw", kStaticMethod, single, {string});
    DefineManagedMethod<&GetButtonDown>(input, "GetButtonDown", kStaticMethod, boolean, {string});
    DefineManagedMethod<&GetMouseButton>(input, "GetMouseButton", kStaticMethod, boolean, {integer});
    DefineManagedMethod<&GetMouseButtonDown>(input, "GetMouseButtonDown", kStaticMethod, boolean, {integer});
    DefineManagedMethod<&GetMouseButtonUp>(input, "GetMouseButtonUp", kStaticMethod, boolean, {integer});
    input.AddMethod("get_mousePosition", kStaticMethod, g_Boxed.vector3->GetType(), &GetMousePosition, {});
    input.AddMethod("get_mouseScrollDelta", kStaticMethod, g_Boxed.vector2->GetType(), &GetMouseScrollDelta,
                    {});
    DefineManagedMethod<&GetInputString>(input, "get_inputString", kStaticMethod, string, {});
    DefineManagedMethod<&GetMousePresent>(input, "get_mousePresent", kStaticMethod, boolean, {});
}

void DefineTouchAndCompositionMembers(ManagedClass& input, const ManagedType* compositionMode) {
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* none = GetCoreType(kCoreVoid);
    DefineManagedMethod<&GetTouchCount>(input, "get_touchCount", kStaticMethod, integer, {});
    input.AddMethod("GetTouch", kStaticMethod, g_Boxed.touch->GetType(), &GetTouch, {integer});
    DefineManagedMethod<&GetTouches>(input, "get_touches", kStaticMethod,
                                     g_Boxed.touch->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&GetTouchSupported>(input, "get_touchSupported", kStaticMethod,
                                            GetCoreType(kCoreBoolean), {});
    DefineManagedMethod<&SetIMECompositionMode>(input, "set_imeCompositionMode", kStaticMethod, none,
                                                {compositionMode});
    DefineManagedMethod<&GetCompositionString>(input, "get_compositionString", kStaticMethod, string, {});
    DefineManagedMethod<&SetCompositionCursorPos>(input, "set_compositionCursorPos", kStaticMethod, none,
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
