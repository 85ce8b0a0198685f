// Runtime/Managed/ScriptingHandles.h
#pragma once
// Inside the wrapper layer only: the runtime types behind the opaque handles, and the layout of a
// managed engine object's link to its native object.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/ScriptingWrappers.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedDomain;
class ManagedField;
class ManagedImage;
class ManagedMethod;
class ManagedThread;
struct ManagedType;

// A handle is the runtime's own pointer; the handle types are never dereferenced.
#define ORVEX_SCRIPTING_HANDLE(Handle, Managed)                                                              \
    inline Managed* AsManaged(Handle* handle) {                                                              \
        return reinterpret_cast<Managed*>(handle);                                                           \
    }                                                                                                        \
    inline Handle* AsHandle(const Managed* managed) {                                                        \
        return reinterpret_cast<Handle*>(const_cast<Managed*>(managed));                                     \
    }

ORVEX_SCRIPTING_HANDLE(ScriptingObject, ManagedObject)
ORVEX_SCRIPTING_HANDLE(ScriptingString, ManagedString)
ORVEX_SCRIPTING_HANDLE(ScriptingArray, ManagedArray)
ORVEX_SCRIPTING_HANDLE(ScriptingClass, ManagedClass)
ORVEX_SCRIPTING_HANDLE(ScriptingMethod, ManagedMethod)
ORVEX_SCRIPTING_HANDLE(ScriptingField, ManagedField)
ORVEX_SCRIPTING_HANDLE(ScriptingType, ManagedType)
ORVEX_SCRIPTING_HANDLE(ScriptingImage, ManagedImage)
ORVEX_SCRIPTING_HANDLE(ScriptingDomain, ManagedDomain)
ORVEX_SCRIPTING_HANDLE(ScriptingThread, ManagedThread)

#undef ORVEX_SCRIPTING_HANDLE

// The first two fields of every managed OrvexEngine.Object; an unbound wrapper holds 0 and null.
struct OrvexRuntimeReferenceData {
    int32_t m_InstanceID;
    Object* m_CachedPtr;
};

struct ManagedEngineObject : ManagedObject {
    OrvexRuntimeReferenceData m_OrvexRuntimeReferenceData;
};

static_assert(sizeof(ManagedEngineObject) == kManagedObjectHeaderSize + sizeof(OrvexRuntimeReferenceData),
              "the link follows the object header");

inline OrvexRuntimeReferenceData& GetReferenceData(ScriptingObject* object) {
    return static_cast<ManagedEngineObject*>(AsManaged(object))->m_OrvexRuntimeReferenceData;
}

// Exceptions of the layer's own raises and of the scripting manager's log.
void LogScriptingExceptionWithoutContext(ScriptingObject* exception);
ScriptingImage* GetScriptingEngineImage();

} // namespace Orvex
