/*
 * Turns opaque engine handles into the runtime's own types and back around each runtime call, and
 * serves the layers below through two interface objects that InstallScriptingRuntimeHooks
 * registers. Class look-ups and exception logging take another path, through the g_ManagerHooks
 * table, which is filled and emptied separately from those interfaces. Creating an object is two
 * steps, allocation and then the constructor. A liveness walk passes one heap-allocated state from
 * ScriptingLivenessBegin through the root and statics calls to ScriptingLivenessEnd.
 */
#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedLiveness.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Audio/AudioFilterScript.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptAudioFilter.h"
#include "Runtime/Managed/ScriptComponentPlanner.h"
#include "Runtime/Managed/ScriptHostFrameServices.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ScriptComponentServices.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

namespace Orvex {

namespace {

// All entries start null, and each wrapper tests the entry it needs before calling it, so an empty
// or partly filled table is valid.
ScriptingManagerHooks g_ManagerHooks;

// The wrapper operations of the layer below, served by the runtime.
struct RuntimeObjectServices : ScriptingObjectServices {
    // The requested kind is ignored: whatever the caller asks for, the object stays alive until
    // GCHandleFree gets the handle.
    uint32_t GCHandleNew(ScriptingObject* object, int32_t /*kind*/) override {
        // The runtime has strong handles only.
        return GetManagedGCHandleTable().New(AsManaged(object));
    }
    void GCHandleFree(uint32_t handle) override { GetManagedGCHandleTable().Free(handle); }
    // The native pointer and the instance ID live in the managed wrapper object itself, so reading
    // the link needs no table. The object is not tested for null here.
    Object* GetCachedPtr(ScriptingObject* object) override { return GetReferenceData(object).m_CachedPtr; }
    void SetCachedPtr(ScriptingObject* object, Object* native) override {
        GetReferenceData(object).m_CachedPtr = native;
    }
    int32_t GetInstanceID(ScriptingObject* object) override { return GetReferenceData(object).m_InstanceID; }
};

// A thread the runtime already knows (the main thread, or one that attached itself) is left
// attached when the registry's count for it drops to zero: the record stays null.
struct RuntimeThreadServices : ScriptingThreadServices {
    // Null here means "nothing to undo", not failure. On the main thread GetCurrent already finds
    // a record, so null is returned and the later DetachThread(null) leaves that thread attached;
    // a new worker gets its record back and is detached with it.
    void* AttachCurrentThread() override {
        if (ManagedThread::GetCurrent() != nullptr)
            return nullptr;
        return ManagedThread::Attach();
    }
    void DetachThread(void* thread) override {
        if (thread != nullptr)
            ManagedThread::Detach(static_cast<ManagedThread*>(thread));
    }
};

// The interface registry is given the addresses of these two objects, so they have static
// lifetime. Neither holds state of its own.
RuntimeObjectServices g_RuntimeObjectServices;
RuntimeThreadServices g_RuntimeThreadServices;

// The walk reports the runtime's objects; the engine's callback takes them as handles.
struct LivenessState {
    // The walk is given this object's address as its callback state, so a LivenessState must stay
    // where it was built. The callback and user data are declared before m_Walk and so are set
    // before the walk is constructed.
    LivenessState(ManagedClass* filter, int32_t expectedCount, ScriptingLivenessCallback callback,
                  void* userData)
        : m_Callback(callback), m_UserData(userData), m_Walk(filter, expectedCount, Report, this) {}

    // Static because the walk takes a plain function pointer; the state argument brings the object
    // back. The batch is passed on without copying, as the handle array is the same memory seen
    // under another type.
    static void Report(ManagedObject** objects, int32_t count, void* state) {
        auto* self = static_cast<LivenessState*>(state);
        self->m_Callback(reinterpret_cast<ScriptingObject**>(objects), count, self->m_UserData);
    }

    ScriptingLivenessCallback m_Callback;
    void* m_UserData;
    ManagedLiveness m_Walk;
};

// ScriptingLiveness is only a name for the outside: the pointer behind it is the LivenessState
// made by ScriptingLivenessBegin, and no other pointer may be passed.
LivenessState* AsLivenessState(ScriptingLiveness* state) {
    return reinterpret_cast<LivenessState*>(state);
}

} // namespace

// The whole table is replaced, so an entry left null in the new one also clears the earlier hook.
void SetScriptingManagerHooks(const ScriptingManagerHooks& hooks) {
    g_ManagerHooks = hooks;
}

void InstallScriptingRuntimeHooks() {
    InstallModuleInterface<ScriptingObjectServices>(&g_RuntimeObjectServices);
    InstallModuleInterface<ScriptingThreadServices>(&g_RuntimeThreadServices);
    InstallScriptComponentPlanner();
    InstallScriptHostFrameServices();
    InstallScriptAudioFilter();
}

// Each door holds the address of a check, not its result, so asking a door tells whether the
// interface is installed at that moment. The tables are local statics, which keeps the returned
// reference valid after the call.
const ModuleAreaDoors& GetScriptHostDoors() {
    static const ModuleDoor doors[] = {
        {"ScriptingObjectServices", &IsModuleInterfaceInstalled<ScriptingObjectServices>},
        {"ScriptingThreadServices", &IsModuleInterfaceInstalled<ScriptingThreadServices>},
        {"ScriptComponentServices", &IsModuleInterfaceInstalled<ScriptComponentServices>},
        {"ScriptHostServices", &IsModuleInterfaceInstalled<ScriptHostServices>},
        {"AudioFilterScript", &IsModuleInterfaceInstalled<AudioFilterScript>},
    };
    static const ModuleAreaDoors area{"the script host", doors};
    return area;
}

// Installing null is how an interface is withdrawn. The manager's table is untouched here; it is
// emptied through SetScriptingManagerHooks.
void RemoveScriptingRuntimeHooks() {
    InstallModuleInterface<ScriptingObjectServices>(nullptr);
    InstallModuleInterface<ScriptingThreadServices>(nullptr);
    RemoveScriptComponentPlanner();
    RemoveScriptHostFrameServices();
    RemoveScriptAudioFilter();
}

// Without the manager's hook only the class name is logged, read from the exception itself, so the
// exception must not be null. Context 0 stands for no engine object.
void LogScriptingExceptionWithoutContext(ScriptingObject* exception) {
    if (g_ManagerHooks.logException != nullptr) {
        g_ManagerHooks.logException(exception, 0, "");
        return;
    }
    ReportLogMessage(ScriptingClassGetName(ScriptingObjectGetClass(exception)), 0, "", 0,
                     kLogScriptingException | kLogScriptingError | kLogMessage, 0, 0);
}

ScriptingImage* GetScriptingEngineImage() {
    return g_ManagerHooks.getEngineImage != nullptr ? g_ManagerHooks.getEngineImage() : nullptr;
}

// A null result does not tell a missing class from a missing hook.
ScriptingClass* ScriptingFindClass(const char* assemblyName, const char* nameSpace, const char* name) {
    return g_ManagerHooks.findClass != nullptr ? g_ManagerHooks.findClass(assemblyName, nameSpace, name)
                                               : nullptr;
}

// The optional flag is acted on by the hook alone; with no hook the result is null and nothing is
// logged here.
ScriptingClass* ScriptingGetEngineClass(const char* name, bool optional) {
    return g_ManagerHooks.getEngineClass != nullptr ? g_ManagerHooks.getEngineClass(name, optional) : nullptr;
}

// Objects.

void ScriptingObjectSetInstanceID(ScriptingObject* object, int32_t instanceID) {
    GetReferenceData(object).m_InstanceID = instanceID;
}

ScriptingObject* ScriptingObjectNew(ScriptingClass* klass) {
    return AsHandle(ManagedHeap::NewObject(AsManaged(klass)));
}

ScriptingObject* ScriptingObjectNewForClassID(int32_t classID) {
    if (g_ManagerHooks.getCommonClass == nullptr)
        return nullptr;
    // Climbs one base class at a time. If the given ID has no managed class but its base has one,
    // the object is of the base's managed class. The zero test follows the step up, so the ID
    // passed in is looked up before any test.
    for (;;) {
        if (ScriptingClass* klass = g_ManagerHooks.getCommonClass(classID))
            return ScriptingObjectNew(klass);
        classID = Object::GetSuperClassID(classID);
        if (classID == 0)
            return nullptr;
    }
}

void ScriptingObjectInvokeConstructor(ScriptingObject* object, ScriptingObject** exception) {
    // The runtime always gets a local slot to report into, so callers may pass null, in which case
    // a thrown exception is dropped. A caller's slot is written on success too and need not be
    // cleared first.
    ManagedObject* caught = nullptr;
    AsManaged(object)->m_Class->RunDefaultConstructor(AsManaged(object), &caught);
    if (exception != nullptr)
        *exception = AsHandle(caught);
}

// Accepting null lets the result of ScriptingObjectNewForClassID be passed straight in.
void ScriptingObjectInvokeConstructorLogged(ScriptingObject* object) {
    if (object == nullptr)
        return;
    ScriptingObject* exception = nullptr;
    ScriptingObjectInvokeConstructor(object, &exception);
    if (exception != nullptr)
        LogScriptingExceptionWithoutContext(exception);
}

ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object) {
    return AsHandle(AsManaged(object)->m_Class);
}

void ScriptingObjectGetVirtualMethod(ScriptingMethod** method, ScriptingObject* object,
                                     ScriptingMethod* virtualMethod) {
    *method = AsHandle(AsManaged(object)->m_Class->GetVirtualMethod(AsManaged(virtualMethod)));
}

// Strings.

void ScriptingStringToUTF8(std::string& text, ScriptingString* string) {
    ManagedStringToUTF8(text, AsManaged(string));
}

ScriptingString* ScriptingStringNew(const char* text) {
    return AsHandle(ManagedStringFromUTF8(text));
}

ScriptingString* ScriptingStringNewLength(const char* bytes, size_t byteCount) {
    return AsHandle(ManagedStringFromUTF8(bytes, byteCount));
}

// Arrays.

int32_t ScriptingArrayGetLength(ScriptingArray* array) {
    return array != nullptr ? ManagedArrayGetLength(AsManaged(array)) : 0;
}

// Skips the null test of ScriptingArrayGetLength, so the array must exist.
int32_t ScriptingArrayGetLengthUnchecked(ScriptingArray* array) {
    return ManagedArrayGetLength(AsManaged(array));
}

intptr_t ScriptingArrayGetInt(ScriptingArray* array, size_t index) {
    // The element class decides the stride. Index 3 of an int32 array is read 3 * 4 = 12 bytes
    // past the start of the data, while an array of references steps by kManagedReferenceSize and
    // gives the slot's raw contents.
    const ManagedClass* elementClass = AsManaged(array)->m_Class->GetElementClass();
    if (!elementClass->IsValueType())
        return *static_cast<intptr_t*>(ScriptingArrayWordAddress(array, index));
    return *static_cast<int32_t*>(ScriptingArrayElementAddress(array, index, sizeof(int32_t)));
}

// A plain store into the slot: the caller must make sure that the index is in range and that the
// object suits the element class.
void ScriptingArraySetObject(ScriptingArray* array, size_t index, ScriptingObject* object) {
    *static_cast<ManagedObject**>(ScriptingArrayWordAddress(array, index)) = AsManaged(object);
}

void ScriptingArraySetString(ScriptingArray* array, size_t index, ScriptingString* string) {
    ScriptingArraySetObject(array, index, string);
}

ScriptingArray* ScriptingArrayNew(ScriptingClass* elementClass, int32_t length) {
    return AsHandle(ManagedHeap::NewArray(AsManaged(elementClass), length));
}

ScriptingClass* ScriptingArrayClassGet(ScriptingClass* elementClass, int32_t rank) {
    return AsHandle(AsManaged(elementClass)->GetArrayClass(rank));
}

// Takes the class of the array, whereas ScriptingClassGetElementSize takes the class of the
// element.
int32_t ScriptingArrayClassGetElementSize(ScriptingClass* arrayClass) {
    return AsManaged(arrayClass)->GetArrayElementSize();
}

int32_t ScriptingClassGetElementSize(ScriptingClass* klass) {
    return AsManaged(klass)->GetElementSize();
}

// Handles, domain, threads, liveness.

ScriptingObject* ScriptingGCHandleGetTarget(uint32_t handle) {
    return AsHandle(GetManagedGCHandleTable().GetTarget(handle));
}

ScriptingDomain* ScriptingGetDomain() {
    return AsHandle(ManagedRuntime::GetDomain());
}

// The result does not show whether this call did the attaching, unlike RuntimeThreadServices,
// which answers null for a known thread. Detaching after it therefore also ends an attachment made
// earlier by someone else.
ScriptingThread* ScriptingThreadAttach() {
    return AsHandle(ManagedThread::Attach());
}

void ScriptingThreadDetach(ScriptingThread* thread) {
    ManagedThread::Detach(AsManaged(thread));
}

// Only builds the state; the roots are supplied by the calls that follow, on the same state.
ScriptingLiveness* ScriptingLivenessBegin(ScriptingClass* filter, int32_t expectedCount,
                                          ScriptingLivenessCallback callback, void* userData) {
    return reinterpret_cast<ScriptingLiveness*>(
        ORVEX_NEW(LivenessState, kMemManaged, AsManaged(filter), expectedCount, callback, userData));
}

void ScriptingLivenessFromRoot(ScriptingObject* root, ScriptingLiveness* state) {
    AsLivenessState(state)->m_Walk.FromRoot(AsManaged(root));
}

void ScriptingLivenessFromStatics(ScriptingLiveness* state) {
    AsLivenessState(state)->m_Walk.FromStatics();
}

// Destroying the state destroys its walk as well. The label matches the one used for the
// allocation, and the handle is invalid afterwards.
void ScriptingLivenessEnd(ScriptingLiveness* state) {
    ORVEX_DELETE(AsLivenessState(state), kMemManaged);
}

} // namespace Orvex
