// Platform/ManagedRuntime/ManagedCoreLibrary.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace Orvex {

struct ManagedType;

class ManagedClass;
class ManagedDomain;
class ManagedMethod;

enum ManagedCoreClass : int32_t {
    kCoreObject,
    kCoreValueType,
    kCoreEnum,
    kCoreVoid,
    kCoreBoolean,
    kCoreChar,
    kCoreSByte,
    kCoreByte,
    kCoreInt16,
    kCoreUInt16,
    kCoreInt32,
    kCoreUInt32,
    kCoreInt64,
    kCoreUInt64,
    kCoreSingle,
    kCoreDouble,
    kCoreIntPtr,
    kCoreUIntPtr,
    kCoreString,
    kCoreArray,
    kCoreType,
    kCoreAttribute,
    kCoreEnumerator,
    kCoreList,
    kCoreException,
    kCoreArgumentException,
    kCoreNullReferenceException,
    kCoreMissingMethodException,
    kCoreIndexOutOfRangeException,
    kCoreInvalidCastException,
    kCoreScriptFrame,
    kCoreDelegate,
    kCoreMulticastDelegate,
    kCoreCoroutineEnumerator,
    kCoreDisposable,
    kCoreStackTrace,
    kCoreFormatException,
    kCoreArgumentNullException,
    kCoreArgumentOutOfRangeException,
    kCoreNotSupportedException,
    kCoreObjectDisposedException,
    kCoreIOException,
    kCoreUnauthorizedAccessException,
    kCoreKeyNotFoundException,
    kCoreOverflowException,
    kCoreDivideByZeroException,
    kCoreEncoding,
    kCoreHashtable,
    kCoreDecimal,
    kCoreClassCount
};

// The core class library that every image builds on: the root classes, the primitive value types
// (which box values) and the decimal, strings, arrays, reflection types, the enumerator and disposable interfaces,
// the generic list, the hash table, the text encodings, exceptions with their script frames, delegates and the enumerator of coroutines.
class ManagedCoreLibrary {
public:
    static constexpr const char* kAssemblyName = "corlib";
    static constexpr const char* kFileName = "corlib.dll";

    // The domain's first image; once, at start-up.
    static void Register(ManagedDomain& domain);

    // The class of reflection types, null before registration: read in line by every script's
    // component query, for which a call to look it up cost as much as the search.
    static inline ManagedClass* s_TypeClass = nullptr;
};

// The reflection object of a class.
struct ManagedSystemType : ManagedObject {
    ManagedClass* m_TypeClass;
};

// Null before the core library is registered.
ManagedClass* GetCoreClass(ManagedCoreClass which);
// The type of the core class, for field, parameter and result types of compiled-in classes.
const ManagedType* GetCoreType(ManagedCoreClass which);
// The class that boxes values of a primitive element type; null for other codes.
ManagedClass* GetCorePrimitiveClass(ManagedElementType code);
// System.Object.Finalize, which classes with a finalizer override.
const ManagedMethod* GetCoreObjectFinalize();
// The one reflection object of a class, made on first use and kept alive with the class.
ManagedObject* GetCoreSystemType(ManagedClass* klass);
// Null for null or for an object that is not a reflection type.
inline ManagedClass* CoreSystemTypeToClass(ManagedObject* systemType) {
    if (systemType == nullptr || systemType->m_Class != ManagedCoreLibrary::s_TypeClass)
        return nullptr;
    return static_cast<ManagedSystemType*>(systemType)->m_TypeClass;
}

} // namespace Orvex
