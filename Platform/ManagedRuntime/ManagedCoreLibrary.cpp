// Platform/ManagedRuntime/ManagedCoreLibrary.cpp
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoroutineEnumerator.h"
#include "Platform/ManagedRuntime/ManagedDecimal.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"
#include "Platform/ManagedRuntime/ManagedStackTrace.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstring>

namespace Orvex {
namespace {

// Builds the core classes of the managed runtime (Object, the primitives, String, exceptions,
// delegates and so on) and answers look-ups for them afterwards. Register hands DefineCoreLibrary
// to the domain, and that function runs the Define steps in dependency order. The steps share one
// static table: each stores the classes it makes there, and later steps read them as parents,
// field types and signature types, so a step moved ahead of one it depends on would read null. The
// getters at the end read the same table. The list members and GetCoreSystemType work on live
// objects of these classes.
struct CoreLibraryState {
    // Indexed by ManagedCoreClass. An entry is null until its Define step has run, so GetCoreClass
    // can answer null, while GetCoreType and CoreType, which call through the entry, need it to be
    // filled.
    ManagedClass* classes[kCoreClassCount] = {};
    // Object's own Finalize, set by DefineObjectMethods. DefineCoroutineEnumerator names it as the
    // method its Finalize overrides, so it has to be set before that step.
    const ManagedMethod* objectFinalize = nullptr;
};

// The table is a function-local static, so it is ready whenever it is first asked for, whatever
// the order in which other statics are set up.
CoreLibraryState& GetCoreLibraryState() {
    static CoreLibraryState state;
    return state;
}

// One row describes a primitive. The size is that of the bare value; DefinePrimitives adds the
// object header to get the instance size.
struct PrimitiveDefinition {
    ManagedCoreClass which;
    const char* name;
    ManagedElementType code;
    size_t size;
};

// Read in both directions: DefinePrimitives makes one class per row, and GetCorePrimitiveClass
// searches the rows by element code. Codes must stay unique, as that search stops at the first
// match. The pointer-sized rows are fixed at 8 bytes.
constexpr PrimitiveDefinition kPrimitives[] = {
    {kCoreVoid, "Void", kManagedElementVoid, 0},
    {kCoreBoolean, "Boolean", kManagedElementBoolean, 1},
    {kCoreChar, "Char", kManagedElementChar, 2},
    {kCoreSByte, "SByte", kManagedElementI1, 1},
    {kCoreByte, "Byte", kManagedElementU1, 1},
    {kCoreInt16, "Int16", kManagedElementI2, 2},
    {kCoreUInt16, "UInt16", kManagedElementU2, 2},
    {kCoreInt32, "Int32", kManagedElementI4, 4},
    {kCoreUInt32, "UInt32", kManagedElementU4, 4},
    {kCoreInt64, "Int64", kManagedElementI8, 8},
    {kCoreUInt64, "UInt64", kManagedElementU8, 8},
    {kCoreSingle, "Single", kManagedElementR4, 4},
    {kCoreDouble, "Double", kManagedElementR8, 8},
    {kCoreIntPtr, "IntPtr", kManagedElementIntPtr, 8},
    {kCoreUIntPtr, "UIntPtr", kManagedElementUIntPtr, 8},
};

constexpr uint32_t kPublicClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kConstructor =
    kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName;

// Shared body of Object's constructor and Finalize. It touches neither the target nor the
// arguments, and the null result fits both, as they return void.
ManagedObject* DoNothing(void*, void**) {
    return nullptr;
}

// Made with a null parent and no fields, so a plain instance is exactly one object header.
void DefineObject(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* object = image.AddClass("System", "Object", nullptr, kPublicClass, kManagedObjectHeaderSize,
                                          kManagedElementObject);
    state.classes[kCoreObject] = object;
}

// Split from DefineObject because Void has to be in the table first; it needs the entries of both
// Object and Void.
void DefineObjectMethods(CoreLibraryState& state) {
    ManagedClass* object = state.classes[kCoreObject];
    const ManagedType* voidType = state.classes[kCoreVoid]->GetType();
    object->AddMethod(".ctor", kConstructor, voidType, &DoNothing, {});
    state.objectFinalize = object->AddMethod(
        "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, voidType,
        &DoNothing, {});
}

// Needs ValueType in the table, as it becomes the parent of each primitive.
void DefinePrimitives(ManagedImage& image, CoreLibraryState& state) {
    for (const PrimitiveDefinition& primitive : kPrimitives) {
        // The instance size is that of the boxed value: Int32 takes the header plus 4 bytes, while
        // Void, with size 0, takes the header alone.
        ManagedClass* klass = image.AddClass("System", primitive.name, state.classes[kCoreValueType],
                                             kPublicClass | kManagedTypeSealed,
                                             kManagedObjectHeaderSize + primitive.size, primitive.code);
        state.classes[primitive.which] = klass;
        // The value field has the primitive's own type and sits right after the header. Void has
        // no value, so it gets no field.
        if (primitive.size != 0)
            klass->AddFieldAtOffset("m_value", klass->GetType(), kManagedFieldPrivate,
                                    kManagedObjectHeaderSize);
    }
}

// Needs Object, Int32 and Char in the table. The instance size stops where the characters begin,
// because their number differs from string to string; it covers the header and the length only.
void DefineString(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* string =
        image.AddClass("System", "String", state.classes[kCoreObject], kPublicClass | kManagedTypeSealed,
                       kManagedStringCharsOffset, kManagedElementString);
    state.classes[kCoreString] = string;
    string->AddField("m_stringLength", &ManagedString::m_Length, state.classes[kCoreInt32]->GetType(),
                     kManagedFieldPrivate | kManagedFieldNotSerialized);
    // Placed by a constant rather than a member pointer. The offset equals the class's instance
    // size, so this field lies just past the fixed part of the object.
    string->AddFieldAtOffset("m_firstChar", state.classes[kCoreChar]->GetType(),
                             kManagedFieldPrivate | kManagedFieldNotSerialized, kManagedStringCharsOffset);
}

// Four words in the runtime's order: flags (sign and scale), high, low and middle.
void DefineDecimal(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* decimal = image.DefineValueType<ManagedDecimal>("System", "Decimal", kPublicClass | kManagedTypeSealed);
    state.classes[kCoreDecimal] = decimal;
    const ManagedType* int32 = state.classes[kCoreInt32]->GetType();
    // The offsets include the header, as AddFieldAtOffset expects. With a header of H bytes the
    // fields land at H, H + 4, H + 8 and H + 12.
    size_t offset = kManagedObjectHeaderSize;
    // The order of the names is the order in memory, so swapping two of them would make each read
    // the other's word.
    for (const char* name : {"flags", "hi", "lo", "mid"}) {
        decimal->AddFieldAtOffset(name, int32, kManagedFieldPrivate, offset);
        offset += sizeof(int32_t);
    }
}

// Defines the generic definition only; a list of a given type is an instance made from it through
// MakeGenericInstance.
void DefineList(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* list = image.DefineClass<ManagedList>("System.Collections.Generic", "List`1",
                                                        state.classes[kCoreObject], kPublicClass);
    state.classes[kCoreList] = list;
    // Made before the fields because the type of _items is an array of this parameter. In each
    // instance the argument takes its place, so a list over String has a String array there.
    ManagedClass* parameter = list->AddGenericParameter("T");
    const uint32_t fieldFlags = kManagedFieldPrivate;
    // The offsets come from the member pointers, so the order of these calls sets the declaration
    // order of the fields and not their place in memory.
    list->AddField("_version", &ManagedList::m_Version, state.classes[kCoreInt32]->GetType(), fieldFlags);
    list->AddField("_items", &ManagedList::m_Items, parameter->GetArrayClass(1)->GetType(), fieldFlags);
    list->AddField("_size", &ManagedList::m_Size, state.classes[kCoreInt32]->GetType(), fieldFlags);
    DefineManagedMethod<&ManagedList::Construct>(*list, ".ctor", kConstructor,
                                                 state.classes[kCoreVoid]->GetType(), {});
    DefineManagedMethod<&ManagedList::GetCount>(*list, "get_Count", kPublicMethod | kManagedMethodSpecialName,
                                                state.classes[kCoreInt32]->GetType(), {});
}

// The pointer leads into the class itself, so it stays valid as long as the class does. The entry
// must already be filled.
const ManagedType* CoreType(const CoreLibraryState& state, ManagedCoreClass which) {
    return state.classes[which]->GetType();
}

// Has to run before DefineExceptions and DefineStackTrace, since both declare a field that is an
// array of these frames.
void DefineScriptFrame(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* frame = image.DefineValueType<ManagedScriptFrame>("System.Diagnostics", "ScriptFrame",
                                                                    kPublicClass | kManagedTypeSealed);
    state.classes[kCoreScriptFrame] = frame;
    // The method and file members are described as pointer-sized integers, so the metadata does
    // not present them as references to managed objects.
    const ManagedType* intPtr = CoreType(state, kCoreIntPtr);
    frame->AddField("method", &ManagedScriptFrame::m_Method, intPtr, kManagedFieldPublic);
    frame->AddField("file", &ManagedScriptFrame::m_File, intPtr, kManagedFieldPublic);
    frame->AddField("line", &ManagedScriptFrame::m_Line, CoreType(state, kCoreInt32), kManagedFieldPublic);
}

// The namespace defaults to System, so only rows that live elsewhere spell it out.
struct ExceptionDefinition {
    ManagedCoreClass which;
    const char* name;
    const char* nameSpace = "System";
};

// Each kind has constructors of its own, as a default-constructor run looks in the class only.
constexpr ExceptionDefinition kExceptionKinds[] = {
    {kCoreException, "Exception"},
    {kCoreArgumentException, "ArgumentException"},
    {kCoreNullReferenceException, "NullReferenceException"},
    {kCoreMissingMethodException, "MissingMethodException"},
    {kCoreIndexOutOfRangeException, "IndexOutOfRangeException"},
    {kCoreInvalidCastException, "InvalidCastException"},
    {kCoreFormatException, "FormatException"},
    {kCoreArgumentNullException, "ArgumentNullException"},
    {kCoreArgumentOutOfRangeException, "ArgumentOutOfRangeException"},
    {kCoreNotSupportedException, "NotSupportedException"},
    {kCoreObjectDisposedException, "ObjectDisposedException"},
    {kCoreIOException, "IOException", "System.IO"},
    {kCoreUnauthorizedAccessException, "UnauthorizedAccessException"},
    {kCoreKeyNotFoundException, "KeyNotFoundException", "System.Collections.Generic"},
    {kCoreOverflowException, "OverflowException"},
    {kCoreDivideByZeroException, "DivideByZeroException"},
};

// Needs ScriptFrame in the table for the type of _frames.
void DefineStackTrace(ManagedImage& image, CoreLibraryState& state) {
    using T = ManagedStackTrace;
    ManagedClass* trace = image.DefineClass<ManagedStackTrace>("System.Diagnostics", "StackTrace",
                                                               state.classes[kCoreObject], kPublicClass);
    state.classes[kCoreStackTrace] = trace;
    trace->AddField("_frames", &ManagedStackTrace::m_Frames,
                    state.classes[kCoreScriptFrame]->GetArrayClass(1)->GetType(),
                    kManagedFieldPrivate | kManagedFieldNotSerialized);
    // The only constructor defined here takes two arguments, so RunDefaultConstructor finds
    // nothing to run on this class.
    DefineManagedMethod<&T::Construct>(*trace, ".ctor", kConstructor, CoreType(state, kCoreVoid),
                                       {CoreType(state, kCoreInt32), CoreType(state, kCoreBoolean)});
    DefineManagedMethod<&T::GetFrameCount>(
        *trace, "get_FrameCount", kPublicMethod | kManagedMethodSpecialName, CoreType(state, kCoreInt32), {});
}

// Called for Exception alone; the other kinds reach these accessors because FindMethod goes on to
// the parents. The message and the stack trace are virtual, so a derived class can supply its own,
// while the remaining accessors are fixed.
void DefineExceptionProperties(ManagedClass& exception, CoreLibraryState& state) {
    using E = ManagedException;
    constexpr uint32_t getter = kPublicMethod | kManagedMethodSpecialName;
    const ManagedType* string = CoreType(state, kCoreString);
    DefineManagedMethod<&E::GetMessage>(exception, "get_Message", getter | kManagedMethodVirtual, string, {});
    DefineManagedMethod<&E::GetInnerException>(exception, "get_InnerException", getter, exception.GetType(),
                                               {});
    DefineManagedMethod<&E::GetHResult>(exception, "get_HResult", getter, CoreType(state, kCoreInt32), {});
    // The setter shares the getters' flags: property accessors of either sort are public methods
    // with a special name.
    DefineManagedMethod<&E::SetHResult>(exception, "set_HResult", getter, CoreType(state, kCoreVoid),
                                        {CoreType(state, kCoreInt32)});
    DefineManagedMethod<&E::GetStackTrace>(exception, "get_StackTrace", getter | kManagedMethodVirtual,
                                           string, {});
}

// Needs Object, String, Int32, Void and ScriptFrame in the table.
void DefineExceptions(ManagedImage& image, CoreLibraryState& state) {
    for (const ExceptionDefinition& kind : kExceptionKinds) {
        // Every other kind sits directly under Exception, so the Exception row must stay first in
        // kExceptionKinds; a row ahead of it would get a null parent.
        ManagedClass* parent =
            kind.which == kCoreException ? state.classes[kCoreObject] : state.classes[kCoreException];
        // All kinds share the native layout of ManagedException, which is why the fields added to
        // the base class below hold at the same offsets in each of them.
        ManagedClass* klass = image.DefineClass<ManagedException>(kind.nameSpace, kind.name, parent, kPublicClass);
        state.classes[kind.which] = klass;
        const ManagedType* voidType = CoreType(state, kCoreVoid);
        DefineManagedMethod<&ManagedException::Construct>(*klass, ".ctor", kConstructor, voidType, {});
        DefineManagedMethod<&ManagedException::ConstructWithMessage>(*klass, ".ctor", kConstructor, voidType,
                                                                     {CoreType(state, kCoreString)});
    }
    // Fields go on the base class once, after the loop. The inner exception's type is Exception
    // itself, so the class has to exist by then.
    ManagedClass* exception = state.classes[kCoreException];
    exception->AddField("_message", &ManagedException::m_Message, CoreType(state, kCoreString),
                        kManagedFieldPrivate);
    exception->AddField("_innerException", &ManagedException::m_InnerException, exception->GetType(),
                        kManagedFieldPrivate);
    exception->AddField("_scriptFrames", &ManagedException::m_ScriptFrames,
                        state.classes[kCoreScriptFrame]->GetArrayClass(1)->GetType(),
                        kManagedFieldPrivate | kManagedFieldNotSerialized);
    exception->AddField("_HResult", &ManagedException::m_HResult, CoreType(state, kCoreInt32),
                        kManagedFieldPrivate);
    DefineExceptionProperties(*exception, state);
}

// Both classes use the one native layout, ManagedDelegate, and split its fields between them:
// target and method are declared on Delegate, the invocation list on MulticastDelegate.
void DefineDelegates(ManagedImage& image, CoreLibraryState& state) {
    const uint32_t flags = kPublicClass | kManagedTypeAbstract;
    ManagedClass* delegate =
        image.DefineClass<ManagedDelegate>("System", "Delegate", state.classes[kCoreObject], flags);
    delegate->AddField("_target", &ManagedDelegate::m_Target, CoreType(state, kCoreObject),
                       kManagedFieldPrivate);
    delegate->AddField("_method", &ManagedDelegate::m_Method, CoreType(state, kCoreIntPtr),
                       kManagedFieldPrivate);
    ManagedClass* multicast =
        image.DefineClass<ManagedDelegate>("System", "MulticastDelegate", delegate, flags);
    // The list is an array of MulticastDelegate itself, so this field can only be added once that
    // class is made.
    multicast->AddField("_invocationList", &ManagedDelegate::m_InvocationList,
                        multicast->GetArrayClass(1)->GetType(), kManagedFieldPrivate);
    state.classes[kCoreDelegate] = delegate;
    state.classes[kCoreMulticastDelegate] = multicast;
}

// Runs after the IEnumerator methods and Object's Finalize exist, as it looks them up to tie its
// own methods to them.
void DefineCoroutineEnumerator(ManagedImage& image, CoreLibraryState& state) {
    ManagedClass* enumerator = state.classes[kCoreEnumerator];
    ManagedClass* klass = image.DefineClass<ManagedCoroutineEnumerator>(
        "System.Collections", "CoroutineEnumerator", state.classes[kCoreObject],
        kPublicClass | kManagedTypeSealed);
    state.classes[kCoreCoroutineEnumerator] = klass;
    klass->AddInterface(enumerator);
    // The frame address keeps the frame alive: instances hold references, so the collector
    // scans all their words.
    klass->AddField("_frame", &ManagedCoroutineEnumerator::m_Frame, CoreType(state, kCoreIntPtr),
                    kManagedFieldPrivate | kManagedFieldNotSerialized);
    klass->AddField("_current", &ManagedCoroutineEnumerator::m_Current, CoreType(state, kCoreObject),
                    kManagedFieldPrivate | kManagedFieldNotSerialized);
    const uint32_t implementation = kPublicMethod | kManagedMethodVirtual | kManagedMethodFinal;
    // Final, as the class is sealed anyway. SetOverridden links the method to the IEnumerator one
    // it implements, found by name with 0 parameters; that method must already be declared or the
    // look-up gives null.
    DefineManagedMethod<&ManagedCoroutineEnumerator::MoveNext>(*klass, "MoveNext", implementation,
                                                               CoreType(state, kCoreBoolean), {})
        ->SetOverridden(enumerator->FindMethod("MoveNext", 0, 0));
    DefineManagedMethod<&ManagedCoroutineEnumerator::GetCurrent>(
        *klass, "get_Current", implementation | kManagedMethodSpecialName, CoreType(state, kCoreObject), {})
        ->SetOverridden(enumerator->FindMethod("get_Current", 0, 0));
    // Overrides Object's empty Finalize, so this class has finalizing work of its own.
    DefineManagedMethod<&ManagedCoroutineEnumerator::Finalize>(
        *klass, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature,
        CoreType(state, kCoreVoid), {})
        ->SetOverridden(state.objectFinalize);
}

// The order of the steps matters throughout: parents come before children, and a type comes before
// any field or signature that names it.
void DefineCoreLibrary(ManagedImage& image) {
    CoreLibraryState& state = GetCoreLibraryState();
    DefineObject(image, state);
    // ValueType and Enum carry the plain class code although value types derive from them; they
    // are abstract and add nothing to the header.
    state.classes[kCoreValueType] =
        image.AddClass("System", "ValueType", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    state.classes[kCoreEnum] =
        image.AddClass("System", "Enum", state.classes[kCoreValueType], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    DefinePrimitives(image, state);
    DefineDecimal(image, state);
    // Signatures name Void, which is a value type and so comes after Object.
    DefineObjectMethods(state);
    DefineString(image, state);
    // The instance size is the offset of the first element, so it covers the array header without
    // any elements.
    state.classes[kCoreArray] =
        image.AddClass("System", "Array", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedArrayDataOffset, kManagedElementClass);
    ManagedClass* type =
        image.DefineClass<ManagedSystemType>("System", "Type", state.classes[kCoreObject], kPublicClass);
    type->AddField("_impl", &ManagedSystemType::m_TypeClass, state.classes[kCoreIntPtr]->GetType(),
                   kManagedFieldPrivate | kManagedFieldNotSerialized);
    state.classes[kCoreType] = type;
    // A second copy of the pointer, kept in a static member beside the table entry; both must name
    // the same class.
    ManagedCoreLibrary::s_TypeClass = type;
    state.classes[kCoreAttribute] =
        image.AddClass("System", "Attribute", state.classes[kCoreObject], kPublicClass | kManagedTypeAbstract,
                       kManagedObjectHeaderSize, kManagedElementClass);
    ManagedClass* enumerator = image.DefineInterface("System.Collections", "IEnumerator", kManagedTypePublic);
    state.classes[kCoreEnumerator] = enumerator;
    // Interface methods are declared with a null invoker: there is no body to run, and a call has
    // to be resolved to an implementing method first.
    const uint32_t interfaceMethod =
        kPublicMethod | kManagedMethodVirtual | kManagedMethodAbstract | kManagedMethodNewSlot;
    enumerator->AddMethod("MoveNext", interfaceMethod, state.classes[kCoreBoolean]->GetType(), nullptr, {});
    enumerator->AddMethod("get_Current", interfaceMethod | kManagedMethodSpecialName,
                          state.classes[kCoreObject]->GetType(), nullptr, {});
    enumerator->AddMethod("Reset", interfaceMethod, state.classes[kCoreVoid]->GetType(), nullptr, {});
    ManagedClass* disposable = image.DefineInterface("System", "IDisposable", kManagedTypePublic);
    state.classes[kCoreDisposable] = disposable;
    disposable->AddMethod("Dispose", interfaceMethod, state.classes[kCoreVoid]->GetType(), nullptr, {});
    DefineList(image, state);
    state.classes[kCoreHashtable] = DefineHashtableClass(image);
    state.classes[kCoreEncoding] = DefineEncodingClass(image);
    DefineScriptFrame(image, state);
    DefineExceptions(image, state);
    DefineStackTrace(image, state);
    DefineDelegates(image, state);
    DefineCoroutineEnumerator(image, state);
    DefineFormattingMembers(image);
}

} // namespace

// The object must be of a generic instance, as the element class comes from its type argument. The
// empty array means m_Items is not null before the first add, so AddReference can read its length
// straight away.
void ManagedList::Construct() {
    m_Items = ManagedHeap::NewArray(m_Class->GetGenericArgument(), 0);
}

// For lists of references only: slots are taken to be one pointer wide. Construct must have run
// first.
void ManagedList::AddReference(ManagedObject* item) {
    const int32_t capacity = ManagedArrayGetLength(m_Items);
    if (m_Size == capacity) {
        // Capacity goes 0, 4, 8, 16 and so on. Adding a fifth item to a full list of 4 makes an
        // array of 8, copies four pointers, stores the item in slot 4 and leaves m_Size at 5.
        ManagedArray* grown = ManagedHeap::NewArray(m_Class->GetGenericArgument(), capacity == 0 ? 4 : capacity * 2);
        // An empty list has nothing to carry over, so the copy is skipped on the first growth.
        if (m_Size != 0)
            std::memcpy(ManagedArrayElementAddress(grown, 0, sizeof(void*)),
                        ManagedArrayElementAddress(m_Items, 0, sizeof(void*)), size_t(m_Size) * sizeof(void*));
        // Replaced only after the copy, so the list refers to the old array until the new one
        // holds every item.
        m_Items = grown;
    }
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(m_Items, size_t(m_Size), sizeof(void*))) = item;
    // The size moves after the slot is written. The version goes up with each add, whether or not
    // the array grew.
    ++m_Size;
    ++m_Version;
}

// The caller keeps the index from 0 to m_Size - 1. Slots from there up to the capacity belong to
// the array but hold no item of the list.
ManagedObject* ManagedList::ReferenceAt(int32_t index) const {
    return *static_cast<ManagedObject**>(ManagedArrayElementAddress(m_Items, size_t(index), sizeof(void*)));
}

// The build step is passed as a function for the domain to call with the image; the getters below
// have classes to return only once it has run.
void ManagedCoreLibrary::Register(ManagedDomain& domain) {
    domain.RegisterImage(kAssemblyName, kFileName, &DefineCoreLibrary);
}

ManagedClass* GetCoreClass(ManagedCoreClass which) {
    return GetCoreLibraryState().classes[which];
}

const ManagedType* GetCoreType(ManagedCoreClass which) {
    return GetCoreClass(which)->GetType();
}

// Void has a row but is passed over, as no value can have that type, so asking for it gives null.
// So does any code without a row, such as that of String or Object; the code for a 4-byte signed
// integer gives Int32.
ManagedClass* GetCorePrimitiveClass(ManagedElementType code) {
    for (const PrimitiveDefinition& primitive : kPrimitives) {
        if (primitive.code == code && primitive.code != kManagedElementVoid)
            return GetCoreClass(primitive.which);
    }
    return nullptr;
}

// Null until DefineObjectMethods has run.
const ManagedMethod* GetCoreObjectFinalize() {
    return GetCoreLibraryState().objectFinalize;
}

// Gives the one reflection object of a class, made on the first request, so repeated calls for the
// same class return the same object.
ManagedObject* GetCoreSystemType(ManagedClass* klass) {
    // Handles keep the reflection objects alive, as class metadata is not scanned by the collector.
    static Mutex mutex;
    // Held from the look at the handle until the new one is stored. Without it, two threads asking
    // at once could both see 0 and make two objects for one class.
    MutexLock lock(mutex);
    uint32_t handle = klass->GetSystemTypeHandle();
    if (handle == 0) {
        // When no object can be made the handle stays 0, so the failure is not remembered and a
        // later call tries again.
        auto* type = static_cast<ManagedSystemType*>(ManagedHeap::NewObject(GetCoreClass(kCoreType)));
        if (type == nullptr)
            return nullptr;
        // The object is tied to its class before the handle is stored, so no later caller gets it
        // half set up.
        type->m_TypeClass = klass;
        handle = GetManagedGCHandleTable().New(type);
        klass->SetSystemTypeHandle(handle);
    }
    // Both paths end here: a handle made just now and one from an earlier call are resolved
    // through the table in the same way.
    return GetManagedGCHandleTable().GetTarget(handle);
}

} // namespace Orvex
