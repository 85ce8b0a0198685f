// Runtime/Managed/Tests/ScriptFieldTestImage.cpp
// Starts the managed runtime before the first test and registers the engine and script images.
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingTestEnvironment.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvex {

// Describes an engine image and a script image in native code, pairing layout structs with managed
// classes, fields and methods, and gives tests the means to use them. The definers leave their
// handles in g_Classes and g_Engine, and the script image reads those of the engine image, so the
// engine image has to be defined first. Managed calls on receivers end up as entries in g_Events,
// while calls on engine wrappers go to the functions in g_Hooks. ScriptFieldManagerFixture
// installs a scripting manager of its own for its lifetime and gathers log messages in g_Messages.
const char* const kLongScriptClassName =
    "LongNamedTargetAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcd"
    "efghijAbcdefghijAbcdefghijAbcdefghijAbcdefghijAbcde";

namespace {

constexpr uint32_t kPublicClass = kManagedTypePublic;
// For value types and plain classes that fields hold by value. Classes made by Script() get
// kPublicClass instead and have no serializable flag.
constexpr uint32_t kSerializableClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
// The runtime marks constructors with both special-name flags in addition to the usual method
// flags, so a .ctor added without them would not be described as a constructor.
constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;
constexpr uint32_t kPublic = kManagedFieldPublic;
constexpr uint32_t kPrivate = kManagedFieldPrivate;

// Filled step by step while the images are defined. Later definers read handles that earlier ones
// stored here, so moving a definition can leave a handle unset when it is needed.
ScriptFieldTestClasses g_Classes;
// Read at the time of each wrapper call, not when the image is defined, so a test can change the
// hooks after the classes exist.
EngineValueHooks g_Hooks;
// Guards g_Events. The functions that touch the list take it for one append, copy or clear and
// call nothing else in this code that locks it again.
std::mutex g_EventsMutex;
std::vector<std::string> g_Events;
// Guards g_Messages in the same way, separately from the events, so logging never waits for a
// callback being recorded.
std::mutex g_MessagesMutex;
std::vector<CapturedFieldLogMessage> g_Messages;
// Storage for the static fields of Decisions and PrivateFields. A static field has no place in an
// instance, so AddStaticField is given the address of a variable that lives as long as the
// program.
int32_t g_StaticField = 0;
int32_t g_PrivateStaticField = 0;

// Engine handles that the script image needs to build its own types: the attributes it attaches to
// fields and classes, and the receiver interface with the two methods that implementations must be
// bound to.
struct EngineImageClasses {
    ManagedClass* object;
    ManagedClass* attribute;
    ManagedClass* serializeField;
    ManagedClass* serializePrivateVariables;
    ManagedClass* receiverInterface;
    ManagedMethod* onBeforeSerialize;
    ManagedMethod* onAfterDeserialize;
} g_Engine;

// Changes only the pointer type. AsManaged is the exact reverse, so a handle can go into g_Classes
// and come back with the same address.
ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

ManagedClass* AsManaged(ScriptingClass* klass) {
    return reinterpret_cast<ManagedClass*>(klass);
}

// Bridges g_Classes, which holds scripting handles, and AddField, which takes a type. The class is
// dereferenced at once, so it must already be defined.
const ManagedType* TypeOf(ScriptingClass* klass) {
    return AsManaged(klass)->GetType();
}

// Takes the detour over the class because array classes are made from an element class, not from a
// type. The result is again a type, so calls can be nested: ArrayOf(ArrayOf(int)) is an array of
// int arrays, as m_Jagged uses it.
const ManagedType* ArrayOf(const ManagedType* element) {
    return element->m_Class->GetArrayClass(1)->GetType();
}

// Makes an instance of the core generic list for the element's class and returns its type, so
// ListOf(GetCoreType(kCoreUInt16)) describes a list of ushorts.
const ManagedType* ListOf(const ManagedType* element) {
    return GetCoreClass(kCoreList)->MakeGenericInstance(element->m_Class)->GetType();
}

// Appends one string of the form event:value. For the event "Receiver.OnAfterDeserialize" and an
// m_Value of 7 it is "Receiver.OnAfterDeserialize:7", which is the text a test has to compare
// with. With several threads, the order of entries is the order in which they got the lock.
void Record(const char* event, int32_t value) {
    std::lock_guard<std::mutex> lock(g_EventsMutex);
    g_Events.push_back(std::string(event) + ":" + std::to_string(value));
}

// Shared body of the four receiver callbacks. Layout must be the native layout of the object's
// real class, because m_Value is read through an unchecked cast. The value is the one at the time
// of the call, so an entry shows whether the field had been filled in by then. The null result
// stands for a managed method that returns void.
template <class Layout>
ManagedObject* RecordReceiverCall(const char* event, void* target) {
    Record(event, static_cast<Layout*>(static_cast<ManagedObject*>(target))->m_Value);
    return nullptr;
}

// An invoker gets only the target and the arguments, with nothing to say which method was called,
// so each pair of class and callback has a function of its own. The arguments stay unnamed because
// the callbacks take no parameters.
ManagedObject* ReceiverBefore(void* target, void**) {
    return RecordReceiverCall<FieldTestReceiver>("Receiver.OnBeforeSerialize", target);
}
ManagedObject* ReceiverAfter(void* target, void**) {
    return RecordReceiverCall<FieldTestReceiver>("Receiver.OnAfterDeserialize", target);
}
ManagedObject* NestedBefore(void* target, void**) {
    return RecordReceiverCall<FieldTestNestedReceiver>("NestedReceiver.OnBeforeSerialize", target);
}
ManagedObject* NestedAfter(void* target, void**) {
    return RecordReceiverCall<FieldTestNestedReceiver>("NestedReceiver.OnAfterDeserialize", target);
}

// Makes a separate invoker for each member of EngineValueHooks named as the template argument. The
// invoker looks the member up in g_Hooks on every call, and a null hook makes the managed method
// do nothing. The target goes back to ManagedObject first, then down to FieldTestWrapper, so that
// the cast follows the class hierarchy.
template <void (*EngineValueHooks::*hook)(FieldTestWrapper*)>
ManagedObject* CallWrapperHook(void* target, void**) {
    if (g_Hooks.*hook != nullptr)
        (g_Hooks.*hook)(static_cast<FieldTestWrapper*>(static_cast<ManagedObject*>(target)));
    return nullptr;
}

// Gives the class the layout of FieldTestEngineObject whatever its parent is, so it suits only
// engine classes that add no fields of their own.
ManagedClass* EngineClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<FieldTestEngineObject>("OrvexEngine", name, parent, kPublicClass);
}

// For engine classes that are not engine objects: they derive from the core object class and have
// no instance id or cached pointer.
ManagedClass* PlainEngineClass(ManagedImage& image, const char* name) {
    return image.DefineClass<ManagedObject>("OrvexEngine", name, GetCoreClass(kCoreObject), kPublicClass);
}

// Defines a serializable engine struct whose fields all have the same managed type and are public.
// Names and members are paired by position, so both lists must have the same length and order;
// with fewer names than members the name pointer would run past the end of the list.
template <class Layout, class... Members>
ManagedClass* EngineValueType(ManagedImage& image, const char* name, const ManagedType* type,
                              std::initializer_list<const char*> names, Members Layout::*... members) {
    ManagedClass* klass = image.DefineValueType<Layout>("OrvexEngine", name, kSerializableClass);
    // The fold over the comma operator runs from left to right, and each step takes one name and
    // moves on. For Vector2 the first step adds "x" with &V2::x and the second adds "y" with
    // &V2::y.
    const char* const* fieldName = names.begin();
    (klass->AddField(*fieldName++, members, type, kPublic), ...);
    return klass;
}

// Defines an engine class that holds a single native pointer. The field is private, and the
// constructor is an invoker rather than managed code, so what a new object gets in m_Ptr is up to
// the hook that is set at that moment.
ManagedClass* Wrapper(ManagedImage& image, const char* name, ManagedInvoker constructor) {
    ManagedClass* klass = image.DefineClass<FieldTestWrapper>("OrvexEngine", name, GetCoreClass(kCoreObject),
                                                              kSerializableClass);
    klass->AddField("m_Ptr", &FieldTestWrapper::m_Ptr, GetCoreType(kCoreIntPtr), kPrivate);
    klass->AddMethod(".ctor", kConstructor, GetCoreType(kCoreVoid), constructor, {});
    return klass;
}

// Each class is created after its parent, since the parent's handle is an argument: Object, then
// Component, Behaviour and Texture, then the classes below them.
void DefineEngineObjects(ManagedImage& image) {
    ManagedClass* object = EngineClass(image, "Object", GetCoreClass(kCoreObject));
    // These two fields are added to Object alone. The other engine classes get them by
    // inheritance, which is why they can share one native layout.
    object->AddField("m_InstanceID", &FieldTestEngineObject::m_InstanceID, GetCoreType(kCoreInt32), kPrivate);
    object->AddField("m_CachedPtr", &FieldTestEngineObject::m_CachedPtr, GetCoreType(kCoreIntPtr), kPrivate);
    g_Engine.object = object;
    ManagedClass* component = EngineClass(image, "Component", object);
    ManagedClass* behaviour = EngineClass(image, "Behaviour", component);
    ManagedClass* texture = EngineClass(image, "Texture", object);
    g_Classes.engineObject = AsScripting(object);
    g_Classes.scriptBehaviour = AsScripting(EngineClass(image, "ScriptBehaviour", behaviour));
    g_Classes.scriptableObject = AsScripting(EngineClass(image, "ScriptableObject", object));
    g_Classes.texture2D = AsScripting(EngineClass(image, "Texture2D", texture));
    g_Classes.font = AsScripting(EngineClass(image, "Font", object));
    // No handle is kept for the classes from here on, so they can only be reached through the
    // image, by name.
    EngineClass(image, "GameObject", object);
    EngineClass(image, "RenderTexture", texture);
    for (const char* name :
         {"WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame", "Coroutine", "AsyncOperation"})
        PlainEngineClass(image, name);
}

void DefineEngineValues(ManagedImage& image) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    using V2 = FieldTestVector2;
    using V3 = FieldTestVector3;
    using V4 = FieldTestVector4;
    using M = FieldTestMatrix4x4;
    g_Classes.vector2 = AsScripting(EngineValueType(image, "Vector2", single, {"x", "y"}, &V2::x, &V2::y));
    g_Classes.vector3 =
        AsScripting(EngineValueType(image, "Vector3", single, {"x", "y", "z"}, &V3::x, &V3::y, &V3::z));
    g_Classes.vector4 = AsScripting(
        EngineValueType(image, "Vector4", single, {"x", "y", "z", "w"}, &V4::x, &V4::y, &V4::z, &V4::w));
    // Shares the native layout of Vector4 but is a class of its own, so fields of the two types
    // can be told apart by class though their contents look the same.
    g_Classes.quaternion = AsScripting(
        EngineValueType(image, "Quaternion", single, {"x", "y", "z", "w"}, &V4::x, &V4::y, &V4::z, &V4::w));
    // The managed names differ from the native ones here, and only the position links them: m_XMin
    // is x, m_YMin is y, m_Width is width and m_Height is height.
    g_Classes.rect = AsScripting(
        EngineValueType(image, "Rect", single, {"m_XMin", "m_YMin", "m_Width", "m_Height"}, &FieldTestRect::x,
                        &FieldTestRect::y, &FieldTestRect::width, &FieldTestRect::height));
    // The first index of the name runs fastest: m00, m10, m20, m30, then m01. The sixteen names
    // and sixteen members must be kept in the same order, or a value would appear under the name
    // of another element.
    g_Classes.matrix4x4 =
        AsScripting(EngineValueType(image, "Matrix4x4", single,
                                    {"m00", "m10", "m20", "m30", "m01", "m11", "m21", "m31", "m02", "m12",
                                     "m22", "m32", "m03", "m13", "m23", "m33"},
                                    &M::m00, &M::m10, &M::m20, &M::m30, &M::m01, &M::m11, &M::m21, &M::m31,
                                    &M::m02, &M::m12, &M::m22, &M::m32, &M::m03, &M::m13, &M::m23, &M::m33));
    // Built by hand because its fields are private and are structs themselves, while
    // EngineValueType adds only public fields. Vector3 has to be defined by now, as both fields
    // use its type.
    ManagedClass* bounds =
        image.DefineValueType<FieldTestBounds>("OrvexEngine", "Bounds", kSerializableClass);
    bounds->AddField("m_Center", &FieldTestBounds::m_Center, TypeOf(g_Classes.vector3), kPrivate);
    bounds->AddField("m_Extents", &FieldTestBounds::m_Extents, TypeOf(g_Classes.vector3), kPrivate);
    g_Classes.bounds = AsScripting(bounds);
    using C = FieldTestColor;
    using C32 = FieldTestColor32;
    g_Classes.color = AsScripting(
        EngineValueType(image, "Color", single, {"r", "g", "b", "a"}, &C::r, &C::g, &C::b, &C::a));
    // Unlike Color, whose channels are floats, each channel here is a single byte, so the four
    // fields take four bytes instead of sixteen.
    g_Classes.color32 = AsScripting(EngineValueType(
        image, "Color32", GetCoreType(kCoreByte), {"r", "g", "b", "a"}, &C32::r, &C32::g, &C32::b, &C32::a));
    g_Classes.layerMask = AsScripting(EngineValueType(image, "LayerMask", GetCoreType(kCoreInt32), {"m_Mask"},
                                                      &FieldTestLayerMask::m_Mask));
}

// Each class gets its own constructor hook, so a test can supply the native side of one wrapper
// and leave the others null.
void DefineEngineWrappers(ManagedImage& image) {
    g_Classes.animationCurve =
        AsScripting(Wrapper(image, "AnimationCurve", &CallWrapperHook<&EngineValueHooks::constructCurve>));
    g_Classes.gradient =
        AsScripting(Wrapper(image, "Gradient", &CallWrapperHook<&EngineValueHooks::constructGradient>));
    g_Classes.rectOffset =
        AsScripting(Wrapper(image, "RectOffset", &CallWrapperHook<&EngineValueHooks::constructRectOffset>));
    // GUIStyle has one more method than the other wrappers. It runs through the same kind of
    // invoker with a different hook, so a test can tell construction from the call after
    // deserialization.
    ManagedClass* style = Wrapper(image, "GUIStyle", &CallWrapperHook<&EngineValueHooks::constructStyle>);
    style->AddMethod("InternalOnAfterDeserialize", kPublicMethod, GetCoreType(kCoreVoid),
                     &CallWrapperHook<&EngineValueHooks::styleAfterDeserialize>, {});
    g_Classes.guiStyle = AsScripting(style);
}

// Stores its handles in g_Engine for the script image. The receiver interface also goes into
// g_Classes, so that tests can see it.
void DefineAttributesAndInterface(ManagedImage& image) {
    ManagedClass* attribute = GetCoreClass(kCoreAttribute);
    g_Engine.serializeField =
        image.DefineClass<ManagedObject>("OrvexEngine", "SerializeField", attribute, kPublicClass);
    g_Engine.serializePrivateVariables =
        image.DefineClass<ManagedObject>("OrvexEngine", "SerializePrivateVariables", attribute, kPublicClass);
    ManagedClass* receiver =
        image.DefineInterface("OrvexEngine", "ISerializationCallbackReceiver", kPublicClass);
    // Interface methods are abstract and take a new slot, so they are given no invoker. The
    // implementations come from ImplementReceiver, which binds them to the two methods stored
    // here.
    constexpr uint32_t kInterfaceMethod =
        kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract | kManagedMethodNewSlot;
    g_Engine.onBeforeSerialize =
        receiver->AddMethod("OnBeforeSerialize", kInterfaceMethod, GetCoreType(kCoreVoid), nullptr, {});
    g_Engine.onAfterDeserialize =
        receiver->AddMethod("OnAfterDeserialize", kInterfaceMethod, GetCoreType(kCoreVoid), nullptr, {});
    g_Engine.receiverInterface = receiver;
    g_Classes.iSerializationCallbackReceiver = AsScripting(receiver);
}

// None of the four steps reads a handle that another one stores, so their order among themselves
// is free. All of them must be finished before the script image is defined.
void DefineEngineImage(ManagedImage& image) {
    DefineEngineObjects(image);
    DefineEngineValues(image);
    DefineEngineWrappers(image);
    DefineAttributesAndInterface(image);
}

// Script image.

ManagedClass* Script(ManagedImage& image, const char* name, ScriptingClass* parent, size_t size) {
    // The size is passed in explicitly and has to cover the inherited engine object fields as well
    // as the script's own, because the fields are placed at offsets from the start of the object.
    return image.AddClass("Game", name, AsManaged(parent), kPublicClass, size, kManagedElementClass);
}

// Takes the size from Layout, so a new native member is counted without further changes. The
// default parent is evaluated at each call, not when the function is declared, so it picks up the
// ScriptBehaviour class that the engine image has stored by then.
template <class Layout>
ManagedClass* Script(ManagedImage& image, const char* name,
                     ScriptingClass* parent = g_Classes.scriptBehaviour) {
    return Script(image, name, parent, sizeof(Layout));
}

// For plain data classes in the script image. They derive from the core object class, so a field
// of such a type holds data and not a reference to an engine object.
template <class Layout>
ManagedClass* Serializable(ManagedImage& image, const char* name) {
    return image.DefineClass<Layout>("Game", name, GetCoreClass(kCoreObject), kSerializableClass);
}

// Adding the interface alone does not connect the methods. SetOverridden ties each one to the
// interface method it implements, so a call through the interface reaches the invoker given here.
// The invokers must be written for the layout of klass.
void ImplementReceiver(ManagedClass* klass, ManagedInvoker before, ManagedInvoker after) {
    constexpr uint32_t kImplementation = kPublicMethod | kManagedMethodVirtual | kManagedMethodFinal;
    klass->AddInterface(g_Engine.receiverInterface);
    klass->AddMethod("OnBeforeSerialize", kImplementation, GetCoreType(kCoreVoid), before, {})
        ->SetOverridden(g_Engine.onBeforeSerialize);
    klass->AddMethod("OnAfterDeserialize", kImplementation, GetCoreType(kCoreVoid), after, {})
        ->SetOverridden(g_Engine.onAfterDeserialize);
}

// Defines the types that several later scripts use as field types, so it has to run before them.
// Item needs the Texture2D handle of the engine image.
void DefineSharedScriptTypes(ManagedImage& image) {
    // The three enums differ in their underlying type and so in width: four bytes for IntMode, one
    // for ByteMode and two for ShortMode.
    g_Classes.intMode =
        AsScripting(image.DefineEnum("Game", "IntMode", GetCoreClass(kCoreInt32), kPublicClass));
    g_Classes.byteMode =
        AsScripting(image.DefineEnum("Game", "ByteMode", GetCoreClass(kCoreByte), kPublicClass));
    g_Classes.shortMode =
        AsScripting(image.DefineEnum("Game", "ShortMode", GetCoreClass(kCoreInt16), kPublicClass));
    ManagedClass* point = image.DefineValueType<FieldTestPoint>("Game", "Point", kSerializableClass);
    point->AddField("x", &FieldTestPoint::x, GetCoreType(kCoreInt32), kPublic);
    point->AddField("y", &FieldTestPoint::y, GetCoreType(kCoreInt32), kPublic);
    g_Classes.point = AsScripting(point);
    ManagedClass* item = Serializable<FieldTestItem>(image, "Item");
    item->AddField("m_Count", &FieldTestItem::m_Count, GetCoreType(kCoreInt32), kPublic);
    item->AddField("m_Name", &FieldTestItem::m_Name, GetCoreType(kCoreString), kPublic);
    item->AddField("m_Icon", &FieldTestItem::m_Icon, TypeOf(g_Classes.texture2D), kPublic);
    g_Classes.item = AsScripting(item);
    // Enemy and Settings add no fields, so the plain engine object layout is enough. They differ
    // in their parent: Enemy is a ScriptBehaviour, Settings a ScriptableObject.
    g_Classes.enemy = AsScripting(Script<FieldTestEngineObject>(image, "Enemy"));
    g_Classes.settings =
        AsScripting(Script<FieldTestEngineObject>(image, "Settings", g_Classes.scriptableObject));
}

void DefineSimpleAndPrimitives(ManagedImage& image) {
    ManagedClass* simple = Script<FieldTestSimple>(image, "Simple");
    simple->AddField("a", &FieldTestSimple::a, GetCoreType(kCoreInt32), kPublic);
    simple->AddField("b", &FieldTestSimple::b, GetCoreType(kCoreBoolean), kPublic);
    simple->AddField("s", &FieldTestSimple::s, GetCoreType(kCoreString), kPublic);
    g_Classes.simple = AsScripting(simple);
    using P = FieldTestPrimitives;
    ManagedClass* primitives = Script<P>(image, "Primitives");
    primitives->AddField("m_Bool", &P::m_Bool, GetCoreType(kCoreBoolean), kPublic);
    primitives->AddField("m_Byte", &P::m_Byte, GetCoreType(kCoreByte), kPublic);
    primitives->AddField("m_SByte", &P::m_SByte, GetCoreType(kCoreSByte), kPublic);
    primitives->AddField("m_Int", &P::m_Int, GetCoreType(kCoreInt32), kPublic);
    primitives->AddField("m_Float", &P::m_Float, GetCoreType(kCoreSingle), kPublic);
    primitives->AddField("m_Double", &P::m_Double, GetCoreType(kCoreDouble), kPublic);
    primitives->AddField("m_String", &P::m_String, GetCoreType(kCoreString), kPublic);
    // Enum fields carry the enum class as their type, not the underlying integer, so whoever walks
    // the fields has to go through the enum to learn the width.
    primitives->AddField("m_IntMode", &P::m_IntMode, TypeOf(g_Classes.intMode), kPublic);
    primitives->AddField("m_ByteMode", &P::m_ByteMode, TypeOf(g_Classes.byteMode), kPublic);
    g_Classes.primitives = AsScripting(primitives);
}

// Splits the engine types into two scripts: structs that lie directly in the object, and wrapper
// classes that the object points to. A wrapper field can therefore be null, while a struct field
// cannot.
void DefineEngineValueScripts(ManagedImage& image) {
    using E = FieldTestEngineValues;
    ManagedClass* values = Script<E>(image, "EngineValues");
    values->AddField("m_Vector2", &E::m_Vector2, TypeOf(g_Classes.vector2), kPublic);
    values->AddField("m_Vector3", &E::m_Vector3, TypeOf(g_Classes.vector3), kPublic);
    values->AddField("m_Vector4", &E::m_Vector4, TypeOf(g_Classes.vector4), kPublic);
    values->AddField("m_Rect", &E::m_Rect, TypeOf(g_Classes.rect), kPublic);
    values->AddField("m_Quaternion", &E::m_Quaternion, TypeOf(g_Classes.quaternion), kPublic);
    values->AddField("m_Matrix", &E::m_Matrix, TypeOf(g_Classes.matrix4x4), kPublic);
    values->AddField("m_Bounds", &E::m_Bounds, TypeOf(g_Classes.bounds), kPublic);
    values->AddField("m_Color", &E::m_Color, TypeOf(g_Classes.color), kPublic);
    values->AddField("m_Color32", &E::m_Color32, TypeOf(g_Classes.color32), kPublic);
    values->AddField("m_LayerMask", &E::m_LayerMask, TypeOf(g_Classes.layerMask), kPublic);
    g_Classes.engineValues = AsScripting(values);
    using W = FieldTestEngineWrappers;
    ManagedClass* wrappers = Script<W>(image, "EngineWrappers");
    wrappers->AddField("m_Curve", &W::m_Curve, TypeOf(g_Classes.animationCurve), kPublic);
    wrappers->AddField("m_Gradient", &W::m_Gradient, TypeOf(g_Classes.gradient), kPublic);
    wrappers->AddField("m_RectOffset", &W::m_RectOffset, TypeOf(g_Classes.rectOffset), kPublic);
    wrappers->AddField("m_Style", &W::m_Style, TypeOf(g_Classes.guiStyle), kPublic);
    // The wrappers appear again as array elements, and GUIStyle also as a list element, so
    // elements may be null as well as whole fields.
    wrappers->AddField("m_Curves", &W::m_Curves, ArrayOf(TypeOf(g_Classes.animationCurve)), kPublic);
    wrappers->AddField("m_Gradients", &W::m_Gradients, ArrayOf(TypeOf(g_Classes.gradient)), kPublic);
    wrappers->AddField("m_RectOffsets", &W::m_RectOffsets, ArrayOf(TypeOf(g_Classes.rectOffset)), kPublic);
    wrappers->AddField("m_Styles", &W::m_Styles, ArrayOf(TypeOf(g_Classes.guiStyle)), kPublic);
    wrappers->AddField("m_StyleList", &W::m_StyleList, ListOf(TypeOf(g_Classes.guiStyle)), kPublic);
    g_Classes.engineWrappers = AsScripting(wrappers);
}

// Mixes engine object references, alone, in an array and in a list, with an Item. Item has a
// texture field of its own, so a reference also occurs one level down.
void DefineReferences(ManagedImage& image) {
    using R = FieldTestReferences;
    ManagedClass* references = Script<R>(image, "References");
    references->AddField("m_Texture", &R::m_Texture, TypeOf(g_Classes.texture2D), kPublic);
    references->AddField("m_Enemy", &R::m_Enemy, TypeOf(g_Classes.enemy), kPublic);
    references->AddField("m_Textures", &R::m_Textures, ArrayOf(TypeOf(g_Classes.texture2D)), kPublic);
    references->AddField("m_Enemies", &R::m_Enemies, ListOf(TypeOf(g_Classes.enemy)), kPublic);
    references->AddField("m_Item", &R::m_Item, TypeOf(g_Classes.item), kPublic);
    references->AddField("m_Count", &R::m_Count, GetCoreType(kCoreInt32), kPublic);
    g_Classes.references = AsScripting(references);
}

// Spreads element types over arrays and lists. Int32, String and Item occur in both forms, while
// the other types occur in one of them.
void DefineCollections(ManagedImage& image) {
    using L = FieldTestCollections;
    ManagedClass* c = Script<L>(image, "Collections");
    c->AddField("m_Bytes", &L::m_Bytes, ArrayOf(GetCoreType(kCoreByte)), kPublic);
    c->AddField("m_Bools", &L::m_Bools, ArrayOf(GetCoreType(kCoreBoolean)), kPublic);
    c->AddField("m_SBytes", &L::m_SBytes, ArrayOf(GetCoreType(kCoreSByte)), kPublic);
    c->AddField("m_Ints", &L::m_Ints, ArrayOf(GetCoreType(kCoreInt32)), kPublic);
    c->AddField("m_Floats", &L::m_Floats, ArrayOf(GetCoreType(kCoreSingle)), kPublic);
    c->AddField("m_Doubles", &L::m_Doubles, ArrayOf(GetCoreType(kCoreDouble)), kPublic);
    c->AddField("m_Strings", &L::m_Strings, ArrayOf(GetCoreType(kCoreString)), kPublic);
    c->AddField("m_Vector2s", &L::m_Vector2s, ArrayOf(TypeOf(g_Classes.vector2)), kPublic);
    c->AddField("m_IntModes", &L::m_IntModes, ArrayOf(TypeOf(g_Classes.intMode)), kPublic);
    c->AddField("m_UShorts", &L::m_UShorts, ListOf(GetCoreType(kCoreUInt16)), kPublic);
    c->AddField("m_Shorts", &L::m_Shorts, ListOf(GetCoreType(kCoreInt16)), kPublic);
    c->AddField("m_UInts", &L::m_UInts, ListOf(GetCoreType(kCoreUInt32)), kPublic);
    c->AddField("m_Longs", &L::m_Longs, ListOf(GetCoreType(kCoreInt64)), kPublic);
    c->AddField("m_ULongs", &L::m_ULongs, ListOf(GetCoreType(kCoreUInt64)), kPublic);
    c->AddField("m_Chars", &L::m_Chars, ListOf(GetCoreType(kCoreChar)), kPublic);
    c->AddField("m_IntList", &L::m_IntList, ListOf(GetCoreType(kCoreInt32)), kPublic);
    c->AddField("m_StringList", &L::m_StringList, ListOf(GetCoreType(kCoreString)), kPublic);
    c->AddField("m_Items", &L::m_Items, ArrayOf(TypeOf(g_Classes.item)), kPublic);
    c->AddField("m_ItemList", &L::m_ItemList, ListOf(TypeOf(g_Classes.item)), kPublic);
    // Point is a value type, so its elements lie in the array itself. The elements of m_Items are
    // references and can each be null.
    c->AddField("m_Points", &L::m_Points, ArrayOf(TypeOf(g_Classes.point)), kPublic);
    g_Classes.collections = AsScripting(c);
}

// NestedReceiver comes first because both Receiver and Nesting hold one. Receiver and
// NestedReceiver each report under their own name, so g_Events shows whether the outer or the
// inner callback ran first.
void DefineReceivers(ManagedImage& image) {
    ManagedClass* nested = Serializable<FieldTestNestedReceiver>(image, "NestedReceiver");
    nested->AddField("m_Value", &FieldTestNestedReceiver::m_Value, GetCoreType(kCoreInt32), kPublic);
    ImplementReceiver(nested, &NestedBefore, &NestedAfter);
    g_Classes.nestedReceiver = AsScripting(nested);
    ManagedClass* receiver = Script<FieldTestReceiver>(image, "Receiver");
    receiver->AddField("m_Value", &FieldTestReceiver::m_Value, GetCoreType(kCoreInt32), kPublic);
    receiver->AddField("m_Nested", &FieldTestReceiver::m_Nested, nested->GetType(), kPublic);
    ImplementReceiver(receiver, &ReceiverBefore, &ReceiverAfter);
    g_Classes.receiver = AsScripting(receiver);
    using N = FieldTestNesting;
    // Does not implement the receiver interface itself, so the only callbacks its own fields can
    // cause come from m_Receiver.
    ManagedClass* nesting = Script<N>(image, "Nesting");
    nesting->AddField("m_Item", &N::m_Item, TypeOf(g_Classes.item), kPublic);
    nesting->AddField("m_Point", &N::m_Point, TypeOf(g_Classes.point), kPublic);
    nesting->AddField("m_Receiver", &N::m_Receiver, nested->GetType(), kPublic);
    nesting->AddField("m_After", &N::m_After, GetCoreType(kCoreInt32), kPublic);
    g_Classes.nesting = AsScripting(nesting);
}

// Field types that never serialize.
struct ExcludedTypes {
    ManagedClass* callback;
    ManagedClass* plain;
    ManagedClass* abstractClass;
    ManagedClass* interfaceClass;
};

ExcludedTypes DefineExcludedTypes(ManagedImage& image) {
    // The members have no value until they are assigned below, so a member added to ExcludedTypes
    // must also be set here before the return.
    ExcludedTypes types;
    types.callback = image.DefineClass<ManagedDelegate>("Game", "Callback",
                                                        GetCoreClass(kCoreMulticastDelegate), kPublicClass);
    // Differs from the classes made by Serializable() in that the serializable flag is absent.
    types.plain = image.DefineClass<ManagedObject>("Game", "Plain", GetCoreClass(kCoreObject), kPublicClass);
    // Has the serializable flag, like Item, and shares its layout. The abstract flag is what sets
    // it apart, so it tests that condition on its own.
    types.abstractClass = image.DefineClass<FieldTestItem>("Game", "AbstractItem", GetCoreClass(kCoreObject),
                                                           kSerializableClass | kManagedTypeAbstract);
    types.abstractClass->AddField("m_Count", &FieldTestItem::m_Count, GetCoreType(kCoreInt32), kPublic);
    types.interfaceClass = image.DefineInterface("Game", "IThing", kPublicClass);
    return types;
}

// The class has to exist before its fields are added, because m_Next is of the type being defined.
// This makes the type recursive: walking field types without a limit on depth would never end.
void DefineNode(ManagedImage& image) {
    ManagedClass* node = Serializable<FieldTestNode>(image, "Node");
    node->AddField("m_Value", &FieldTestNode::m_Value, GetCoreType(kCoreInt32), kPublic);
    node->AddField("m_Next", &FieldTestNode::m_Next, node->GetType(), kPublic);
    g_Classes.node = AsScripting(node);
}

// Builds one class whose fields each vary a flag, an attribute or a type, so that the choice of
// which fields take part can be checked field by field. It needs ShortMode from the shared types
// and defines Node and the excluded types itself.
void DefineDecisions(ManagedImage& image) {
    using D = FieldTestDecisions;
    const ExcludedTypes excluded = DefineExcludedTypes(image);
    DefineNode(image);
    // The base class uses the full layout of the derived one. Both then take their offsets from
    // one struct, and m_BaseValue has the same place whether it is reached through DecisionsBase
    // or Decisions.
    ManagedClass* base = Script<D>(image, "DecisionsBase");
    base->AddField("m_BaseValue", &D::m_BaseValue, GetCoreType(kCoreInt32), kPublic);
    g_Classes.decisionsBase = AsScripting(base);
    ManagedClass* d = Script<D>(image, "Decisions", AsScripting(base));
    d->AddField("m_Public", &D::m_Public, GetCoreType(kCoreInt32), kPublic);
    // m_Private and m_Hidden have the same type and access and differ only in the SerializeField
    // attribute, so any difference in how they are treated comes from the attribute.
    d->AddField("m_Private", &D::m_Private, GetCoreType(kCoreSingle), kPrivate)
        ->AddAttribute(g_Engine.serializeField);
    d->AddField("m_Hidden", &D::m_Hidden, GetCoreType(kCoreSingle), kPrivate);
    d->AddStaticField("s_Static", &g_StaticField, GetCoreType(kCoreInt32), kPublic | kManagedFieldStatic);
    d->AddField("m_ReadOnly", &D::m_ReadOnly, GetCoreType(kCoreInt32), kPublic | kManagedFieldInitOnly);
    d->AddField("m_NotSerialized", &D::m_NotSerialized, GetCoreType(kCoreInt32),
                kPublic | kManagedFieldNotSerialized);
    // The managed name has a dot where the native member has an underscore, so the field must be
    // looked up as "m.Dotted".
    d->AddField("m.Dotted", &D::m_Dotted, GetCoreType(kCoreInt32), kPublic);
    d->AddField("m_Char", &D::m_Char, GetCoreType(kCoreChar), kPublic);
    d->AddField("m_Short", &D::m_Short, GetCoreType(kCoreInt16), kPublic);
    d->AddField("m_UShort", &D::m_UShort, GetCoreType(kCoreUInt16), kPublic);
    d->AddField("m_UInt", &D::m_UInt, GetCoreType(kCoreUInt32), kPublic);
    d->AddField("m_Long", &D::m_Long, GetCoreType(kCoreInt64), kPublic);
    d->AddField("m_ULong", &D::m_ULong, GetCoreType(kCoreUInt64), kPublic);
    d->AddField("m_ShortArray", &D::m_ShortArray, ArrayOf(GetCoreType(kCoreInt16)), kPublic);
    d->AddField("m_CharArray", &D::m_CharArray, ArrayOf(GetCoreType(kCoreChar)), kPublic);
    d->AddField("m_UShortList", &D::m_UShortList, ListOf(GetCoreType(kCoreUInt16)), kPublic);
    d->AddField("m_Callback", &D::m_Callback, excluded.callback->GetType(), kPublic);
    d->AddField("m_Node", &D::m_Node, TypeOf(g_Classes.node), kPublic);
    d->AddField("m_Anything", &D::m_Anything, GetCoreType(kCoreObject), kPublic);
    d->AddField("m_ShortMode", &D::m_ShortMode, TypeOf(g_Classes.shortMode), kPublic);
    d->AddField("m_Plain", &D::m_Plain, excluded.plain->GetType(), kPublic);
    d->AddField("m_Abstract", &D::m_Abstract, excluded.abstractClass->GetType(), kPublic);
    d->AddField("m_Interface", &D::m_Interface, excluded.interfaceClass->GetType(), kPublic);
    // An array whose elements are int arrays, made by nesting ArrayOf, and not one array with two
    // dimensions.
    d->AddField("m_Jagged", &D::m_Jagged, ArrayOf(ArrayOf(GetCoreType(kCoreInt32))), kPublic);
    // Refers to the class being defined. Unlike Node, Decisions is a script class, so this is a
    // reference to an engine object and not nested data.
    d->AddField("m_Next", &D::m_Next, d->GetType(), kPublic);
    d->AddField("m_Last", &D::m_Last, GetCoreType(kCoreInt32), kPublic);
    g_Classes.decisions = AsScripting(d);

    using P = FieldTestPrivateFields;
    ManagedClass* p = Script<P>(image, "PrivateFields");
    // The attribute sits on the class and not on a field, so it concerns all private fields below.
    // The static, read-only and not-serialized ones each carry one more flag that can be tested
    // against it.
    p->AddAttribute(g_Engine.serializePrivateVariables);
    p->AddField("m_Private", &P::m_Private, GetCoreType(kCoreInt32), kPrivate);
    p->AddStaticField("s_Private", &g_PrivateStaticField, GetCoreType(kCoreInt32),
                      kPrivate | kManagedFieldStatic);
    p->AddField("m_ReadOnly", &P::m_ReadOnly, GetCoreType(kCoreInt32), kPrivate | kManagedFieldInitOnly);
    p->AddField("m_NotSerialized", &P::m_NotSerialized, GetCoreType(kCoreInt32),
                kPrivate | kManagedFieldNotSerialized);
    p->AddField("m_Public", &P::m_Public, GetCoreType(kCoreSingle), kPublic);
    g_Classes.privateFields = AsScripting(p);
}

void DefineCycleAndLongName(ManagedImage& image) {
    // Both classes are created before either gets fields, because each needs the other's type. In
    // CycleA the value comes before the reference and in CycleB after it.
    ManagedClass* a = Serializable<FieldTestCycleA>(image, "CycleA");
    ManagedClass* b = Serializable<FieldTestCycleB>(image, "CycleB");
    a->AddField("m_Value", &FieldTestCycleA::m_Value, GetCoreType(kCoreInt32), kPublic);
    a->AddField("m_B", &FieldTestCycleA::m_B, b->GetType(), kPublic);
    b->AddField("m_A", &FieldTestCycleB::m_A, a->GetType(), kPublic);
    b->AddField("m_Value", &FieldTestCycleB::m_Value, GetCoreType(kCoreInt32), kPublic);
    g_Classes.cycleA = AsScripting(a);
    g_Classes.cycleB = AsScripting(b);
    // The way into the cycle for a script object. Following the field types gives m_A, then m_B,
    // then m_A again, without an end unless depth is limited.
    ManagedClass* holder = Script<FieldTestCycleHolder>(image, "CycleHolder");
    holder->AddField("m_A", &FieldTestCycleHolder::m_A, a->GetType(), kPublic);
    holder->AddField("m_After", &FieldTestCycleHolder::m_After, GetCoreType(kCoreInt32), kPublic);
    g_Classes.cycleHolder = AsScripting(holder);

    // The class name is well over a hundred characters long, and the holder below refers to it
    // both directly and as an array element, so code that builds text from the type name meets it
    // in both forms.
    ManagedClass* longNamed = Script<FieldTestEngineObject>(image, kLongScriptClassName);
    g_Classes.longNamed = AsScripting(longNamed);
    using H = FieldTestLongNameHolder;
    ManagedClass* longHolder = Script<H>(image, "LongNameHolder");
    longHolder->AddField("m_Target", &H::m_Target, longNamed->GetType(), kPublic);
    longHolder->AddField("m_Targets", &H::m_Targets, ArrayOf(longNamed->GetType()), kPublic);
    g_Classes.longNameHolder = AsScripting(longHolder);
}

// DefineSharedScriptTypes has to stay first, since the steps after it use its enums, Point, Item
// and Enemy. The later steps don't read one another's handles.
void DefineScriptImage(ManagedImage& image) {
    DefineSharedScriptTypes(image);
    DefineSimpleAndPrimitives(image);
    DefineEngineValueScripts(image);
    DefineReferences(image);
    DefineCollections(image);
    DefineReceivers(image);
    DefineDecisions(image);
    DefineCycleAndLongName(image);
}

// Matches the signature of the log hook, which passes its strings and line by reference. This one
// leaves them as they are and only stores a copy of the message, line, mode and instance id.
void RecordMessage(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t& line,
                   uint32_t mode, int32_t instanceID) {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.push_back({message, line, mode, instanceID});
}

// Runs during static initialisation, so the environment is registered without a call from any
// test. The definers are passed as function pointers and are not called on this line.
testing::Environment* const g_Environment = FileEnvironments::Add(
    new ScriptingTestEnvironment("Orvex script field tests", &DefineEngineImage, &DefineScriptImage),
    {"ScriptFieldBinaryPassTests.cpp", "ScriptFieldCommandTests.cpp", "ScriptFieldEngineKindsTests.cpp",
     "ScriptFieldRemapPassTests.cpp", "ScriptFieldTypeTreeTests.cpp",
     "ScriptFieldCacheConcurrencyTests.cpp"});

} // namespace

// The reference stays valid for the whole run, but the members have their values only once both
// images have been defined.
const ScriptFieldTestClasses& GetScriptFieldTestClasses() {
    return g_Classes;
}

// Returns a copy made under the lock, so the caller can go through it while further callbacks are
// recorded.
std::vector<std::string> GetCallbackEvents() {
    std::lock_guard<std::mutex> lock(g_EventsMutex);
    return g_Events;
}

void ClearCallbackEvents() {
    std::lock_guard<std::mutex> lock(g_EventsMutex);
    g_Events.clear();
}

// Replaces the whole set, so a member left null in the argument also turns off an earlier hook.
// g_Hooks has no lock, so call this while no other thread constructs wrappers.
void SetEngineValueHooks(const EngineValueHooks& hooks) {
    g_Hooks = hooks;
}

// Allocation and construction are two steps. For a wrapper class the second one runs the
// constructor hook, so set the hooks before calling this.
ScriptingObject* NewConstructedObject(ScriptingClass* klass) {
    ScriptingObject* object = ScriptingObjectNew(klass);
    ScriptingObjectInvokeConstructorLogged(object);
    return object;
}

// Saves the manager that is in the context before putting its own there, so that the destructor
// can restore it. The assembly names are set before OnLoaded, which runs with the new manager
// already in place.
ScriptFieldManagerFixture::ScriptFieldManagerFixture()
    : m_Previous(GetManagerPtrFromContext(kScriptingManagerSlot)) {
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("TestOrvexEngine.dll");
    names.emplace_back("TestScripts.dll");
    m_Manager.SetAssemblyNames(names);
    m_Manager.OnLoaded(0);
    // The list is shared by all fixtures, so entries from an earlier one are dropped here. The
    // hook is installed last, which keeps messages logged while the manager loads out of
    // GetMessages().
    ClearMessages();
    SetLogPreprocessHook(&RecordMessage);
}

// Removes the hook first, so that messages from the clean-up are not recorded. The scripts are
// destroyed while this fixture's manager is still in the context, and the earlier manager is put
// back last. m_Manager itself goes away after this body, when the context no longer points to it.
ScriptFieldManagerFixture::~ScriptFieldManagerFixture() {
    SetLogPreprocessHook(nullptr);
    for (ScriptAsset* script : m_Scripts)
        DestroySingleObject(script);
    SetManagerInContext(kScriptingManagerSlot, m_Previous);
}

// Creates a script asset for a class in the "Game" namespace, where Script() puts its classes;
// "Simple" would name the first one of DefineSimpleAndPrimitives. The class name is set by Init
// before OnLoaded runs.
ScriptAsset* ScriptFieldManagerFixture::AddScriptAsset(const char* className) {
    auto* script = dynamic_cast<ScriptAsset*>(
        Object::Produce(ScriptAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, "Game", "TestScripts.dll", false);
    script->OnLoaded(4);
    // The fixture owns the asset from here on and destroys it in its destructor, so the caller
    // must not destroy it and must not keep the pointer longer than the fixture.
    m_Scripts.push_back(script);
    return script;
}

// Hands out a copy, so a test can look at it while logging goes on. It holds what was logged since
// the fixture was set up or ClearMessages() was last called.
std::vector<CapturedFieldLogMessage> ScriptFieldManagerFixture::GetMessages() const {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    return g_Messages;
}

void ScriptFieldManagerFixture::ClearMessages() {
    std::lock_guard<std::mutex> lock(g_MessagesMutex);
    g_Messages.clear();
}

} // namespace Orvex
