// Runtime/Managed/ScriptingWrappers.h
#pragma once
// The one flat layer through which engine code reaches the managed runtime: each wrapper is one
// runtime operation behind opaque handles, so replacing the runtime replaces only this layer.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Object;
struct ModuleAreaDoors;

// Opaque handles owned by the runtime. Strings and arrays are managed objects, so they convert to
// one implicitly; none of these is ever made on the native side.
struct ScriptingObject {
    ScriptingObject() = delete;
};
struct ScriptingString : ScriptingObject {};
struct ScriptingArray : ScriptingObject {};
struct ScriptingClass;
struct ScriptingMethod;
struct ScriptingField;
struct ScriptingType;
struct ScriptingImage;
struct ScriptingDomain;
struct ScriptingThread;
struct ScriptingLiveness;

// Receives a batch of reachable objects of a liveness walk's filter class.
using ScriptingLivenessCallback = void (*)(ScriptingObject** objects, int32_t count, void* userData);

// What the wrappers ask of the scripting manager, which is built on them: installed by it when it
// has loaded, removed (an empty table) when it goes. Without it look-ups answer null and exceptions
// are logged by their class name only.
struct ScriptingManagerHooks {
    ScriptingClass* (*findClass)(const char* assemblyName, const char* nameSpace, const char* name) = nullptr;
    ScriptingClass* (*getEngineClass)(const char* name, bool optional) = nullptr;
    // The engine's own managed assembly (the first script assembly).
    ScriptingImage* (*getEngineImage)() = nullptr;
    // The managed class registered for an engine class ID, null when none.
    ScriptingClass* (*getCommonClass)(int32_t classID) = nullptr;
    void (*logException)(ScriptingObject* exception, int32_t contextInstanceID, const char* prefix) = nullptr;
};
// The table is copied.
void SetScriptingManagerHooks(const ScriptingManagerHooks& hooks);

// Installs the runtime's wrapper operations and thread attach for the layers below
// (ScriptingObjectServices and ScriptingThreadServices) and the script component planner; once,
// right after the runtime started.
void InstallScriptingRuntimeHooks();
void RemoveScriptingRuntimeHooks();
// The doors InstallScriptingRuntimeHooks fills.
const ModuleAreaDoors& GetScriptHostDoors();

// Object link and objects. ScriptingObjectGetInstanceID, ScriptingObjectGetCachedPtr,
// ScriptingObjectSetCachedPtr, ScriptingGCHandleNew and ScriptingGCHandleFree are the ones of
// ScriptingObjectInterface.h, served by this layer once InstallScriptingRuntimeHooks ran.
void ScriptingObjectSetInstanceID(ScriptingObject* object, int32_t instanceID);
// All fields zero; no constructor runs.
ScriptingObject* ScriptingObjectNew(ScriptingClass* klass);
// Of the managed class registered for the class ID or, failing that, the nearest base class ID's;
// null when only class ID 0 would remain.
ScriptingObject* ScriptingObjectNewForClassID(int32_t classID);
void ScriptingObjectInvokeConstructor(ScriptingObject* object, ScriptingObject** exception);
// Null does nothing; an exception is logged with no context.
void ScriptingObjectInvokeConstructorLogged(ScriptingObject* object);
ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object);
// The method itself when it is not virtual, else the override the object's class runs.
void ScriptingObjectGetVirtualMethod(ScriptingMethod** method, ScriptingObject* object,
                                     ScriptingMethod* virtualMethod);
inline ScriptingObject* ScriptingObjectNull() {
    return nullptr;
}
inline ScriptingObject** ScriptingObjectStore(ScriptingObject** slot, ScriptingObject* object) {
    *slot = object;
    return slot;
}
inline ScriptingArray* ScriptingObjectToArray(ScriptingObject* object) {
    return static_cast<ScriptingArray*>(object);
}

// Strings. Null gives the empty text; unpaired surrogates come out as their own three-byte sequence.
void ScriptingStringToUTF8(std::string& text, ScriptingString* string);
ScriptingString* ScriptingStringNew(const char* text);
ScriptingString* ScriptingStringNewLength(const char* bytes, size_t byteCount);

// Arrays. Elements follow the array header packed at their element size; nothing checks bounds.
int32_t ScriptingArrayGetLength(ScriptingArray* array);
int32_t ScriptingArrayGetLengthUnchecked(ScriptingArray* array);
inline void* ScriptingArrayElementAddress(ScriptingArray* array, size_t index, size_t elementSize) {
    return reinterpret_cast<char*>(array) + kManagedArrayDataOffset + index * elementSize;
}
// The address of a reference slot.
inline void* ScriptingArrayWordAddress(ScriptingArray* array, size_t index) {
    return ScriptingArrayElementAddress(array, index, kManagedReferenceSize);
}
// A 32-bit element, or the whole pointer-sized slot of an array of references.
intptr_t ScriptingArrayGetInt(ScriptingArray* array, size_t index);
void ScriptingArraySetObject(ScriptingArray* array, size_t index, ScriptingObject* object);
void ScriptingArraySetString(ScriptingArray* array, size_t index, ScriptingString* string);
ScriptingArray* ScriptingArrayNew(ScriptingClass* elementClass, int32_t length);
ScriptingClass* ScriptingArrayClassGet(ScriptingClass* elementClass, int32_t rank);
int32_t ScriptingArrayClassGetElementSize(ScriptingClass* arrayClass);
// 1, 2, 4 or 8 for a primitive, the reference size for a reference, -1 when no array holds one.
int32_t ScriptingClassGetElementSize(ScriptingClass* klass);

// Classes and types.
ScriptingImage* ScriptingGetCorlib();
ScriptingClass* ScriptingClassFromName(ScriptingImage* image, const char* nameSpace, const char* name);
// The core library first, then every loaded script assembly; the assembly name is not used.
ScriptingClass* ScriptingFindClass(const char* assemblyName, const char* nameSpace, const char* name);
// In the engine assembly under OrvexEngine; a missing class is logged unless optional.
ScriptingClass* ScriptingGetEngineClass(const char* name, bool optional);
const char* ScriptingClassGetName(ScriptingClass* klass);
const char* ScriptingClassGetNamespace(ScriptingClass* klass);
ScriptingClass* ScriptingClassGetParent(ScriptingClass* klass);
ScriptingImage* ScriptingClassGetImage(ScriptingClass* klass);
// The defining image's file name.
const char* ScriptingClassGetAssemblyName(ScriptingClass* klass);
// Header included.
size_t ScriptingClassGetInstanceSize(ScriptingClass* klass);
uint32_t ScriptingClassGetFlags(ScriptingClass* klass);
bool ScriptingClassIsAbstract(ScriptingClass* klass);
// Also true for a generic parameter.
bool ScriptingClassIsInterface(ScriptingClass* klass);
// An instance of a generic type.
bool ScriptingClassIsGeneric(ScriptingClass* klass);
bool ScriptingClassIsValueType(ScriptingClass* klass);
bool ScriptingClassIsEnum(ScriptingClass* klass);
// True when the class is, derives from or implements the other.
bool ScriptingClassIsSubclassOf(ScriptingClass* klass, ScriptingClass* other);
bool ScriptingClassHasAttribute(ScriptingClass* klass, ScriptingClass* attributeClass);
ScriptingType* ScriptingClassGetEnumBaseType(ScriptingClass* enumClass);
ScriptingType* ScriptingClassGetType(ScriptingClass* klass);
// Null for null.
ScriptingObject* ScriptingClassGetSystemType(ScriptingClass* klass);
ScriptingClass* ScriptingSystemTypeToClass(ScriptingObject* systemType);
// The module-side name of ScriptingSystemTypeToClass.
ScriptingClass* ScriptingClassFromSystemType(ScriptingObject* systemType);
ScriptingClass* ScriptingClassFromType(ScriptingType* type);
// The element class of an array type, the generic class of a generic instance.
ScriptingClass* ScriptingTypeGetClassOrElementClass(ScriptingType* type);
// The runtime's element-type code (ManagedMetadataFlags.h).
int32_t ScriptingTypeGetTypeCode(ScriptingType* type);
// The full name, in memory the caller frees with free().
char* ScriptingTypeGetName(ScriptingType* type);
bool ScriptingClassIsGenericList(ScriptingClass* klass);
// The item array field of a generic list class; null for any other class.
ScriptingField* ScriptingListGetItemsField(ScriptingClass* klass);

// Fields.
// Appends the class's own fields in declaration order.
void ScriptingClassGetFields(ScriptingClass* klass, std::vector<ScriptingField*>& fields);
// Searches the class, then its parents.
ScriptingField* ScriptingClassGetField(ScriptingClass* klass, const char* name);
const char* ScriptingFieldGetName(ScriptingField* field);
uint32_t ScriptingFieldGetAttributes(ScriptingField* field);
inline bool ScriptingFieldIsPublic(uint32_t attributes) {
    return (attributes & 0xf) == 6;
}
ScriptingClass* ScriptingFieldGetParent(ScriptingField* field);
// Header included.
size_t ScriptingFieldGetOffset(ScriptingField* field);
ScriptingType* ScriptingFieldGetType(ScriptingField* field);
bool ScriptingFieldHasAttribute(ScriptingClass* klass, ScriptingField* field, ScriptingClass* attributeClass);
void FormatUnsupportedEnumTypeMessage(std::string& text, ScriptingField* field);

// Methods and invocation. Method search options: 1 instance methods only, 2 static methods only,
// 4 parameterless methods only, 8 no search in the parents; an argument count of -1 accepts any.
void ScriptingClassGetMethods(ScriptingClass* klass, std::vector<ScriptingMethod*>& methods);
void ScriptingFindMethod(ScriptingMethod** method, ScriptingClass* klass, const char* name,
                         int32_t argumentCount);
void ScriptingFindMethodWithOptions(ScriptingMethod** method, ScriptingClass* klass, const char* name,
                                    int32_t argumentCount, int32_t options);
const char* ScriptingMethodGetName(ScriptingMethod* method);
ScriptingClass* ScriptingMethodGetClass(ScriptingMethod* method);
ScriptingType* ScriptingMethodGetReturnType(ScriptingMethod* method);
int32_t ScriptingMethodGetParamCount(ScriptingMethod* method);
// Null past the last parameter.
ScriptingType* ScriptingMethodGetParamType(ScriptingMethod* method, int32_t index);
bool ScriptingMethodIsInstance(ScriptingMethod* method);
bool ScriptingMethodHasAttribute(ScriptingMethod* method, ScriptingClass* attributeClass);
// The arguments are one pointer each: the object for a reference, the value's address for a value
// type. A managed exception comes back in the slot, with a null result; none reaches native code.
ScriptingObject* ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObject* target, void** arguments,
                                       ScriptingObject** exception);
// With convert set the arguments are managed objects (a box for a value-type parameter), counted,
// and are converted to the parameter types; with it clear, as ScriptingInvokeMethod.
ScriptingObject* ScriptingInvokeMethodWithArgs(ScriptingMethod* method, ScriptingObject* target,
                                               void** arguments, int32_t argumentCount,
                                               ScriptingObject** exception, bool convert);

// Garbage-collector handles (strong), domain, threads, liveness.
ScriptingObject* ScriptingGCHandleGetTarget(uint32_t handle);
ScriptingDomain* ScriptingGetDomain();
// The existing managed thread when the calling thread is already attached.
ScriptingThread* ScriptingThreadAttach();
void ScriptingThreadDetach(ScriptingThread* thread);
// The expected count only sizes the walk's buffers.
ScriptingLiveness* ScriptingLivenessBegin(ScriptingClass* filter, int32_t expectedCount,
                                          ScriptingLivenessCallback callback, void* userData);
void ScriptingLivenessFromRoot(ScriptingObject* root, ScriptingLiveness* state);
void ScriptingLivenessFromStatics(ScriptingLiveness* state);
// Clears the walk's marks and releases the state.
void ScriptingLivenessEnd(ScriptingLiveness* state);

// Exceptions raised into the managed caller of an internal call; none of these returns, so the
// caller holds no lock and no unreleased resource when it raises. Messages are cut at 5119 bytes.
[[noreturn]] void RaiseScriptingException(const char* nameSpace, const char* name, const char* format,
                                          va_list arguments) __attribute__((format(printf, 3, 0)));
[[noreturn]] void RaiseOrvexException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// With an empty message: the native object behind the wrapper is gone.
[[noreturn]] void RaiseNullReferenceForMissingObject(ScriptingObject* object);

template <typename T>
T* RequireNonNullArgument(T* pointer) {
    if (pointer == nullptr)
        RaiseNullReferenceException("%s", "(null)");
    return pointer;
}

template <typename Integer>
Integer RequireNonNullHandle(Integer handle) {
    if (handle == 0)
        RaiseNullReferenceException("%s", "(null)");
    return handle;
}

} // namespace Orvex
