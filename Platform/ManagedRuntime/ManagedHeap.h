// Platform/ManagedRuntime/ManagedHeap.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ManagedClass;
struct ManagedArray;
struct ManagedObject;
struct ManagedString;

// The collected heap. Objects are zeroed and get no constructor; the collector finds them from
// thread stacks, static data, handles and other objects. Finalizers of unreachable objects wait
// until a main-thread safe point runs them, never inside a collection. Failures are reported and
// answered with null.
class ManagedHeap {
public:
    // Arrays and strings have allocations of their own; interfaces and generic definitions have
    // no instances.
    static ManagedObject* NewObject(ManagedClass* klass);
    static ManagedString* NewString(const uint16_t* units, int32_t length);
    static ManagedArray* NewArray(ManagedClass* elementClass, int32_t length);
    // A boxed copy of an inline value of a value type.
    static ManagedObject* Box(ManagedClass* valueClass, const void* value);
    static ManagedObject* BoxPrimitive(ManagedElementType code, const void* value);

    static void Collect();
    // The safe point: runs the finalizers of objects found unreachable since the last call, and
    // answers how many ran. On another thread than the runtime's main thread it is reported and
    // runs none.
    static int32_t RunPendingFinalizers();
    // The end of the process: every object that has a finalizer runs it, reachable or not, so the
    // native records wrappers hold go back before the leak check. Main thread only, as above.
    static void FinalizeAll();
    static size_t GetHeapSize();
    // Every byte the collected heap has handed out since start-up, freed or not.
    static size_t GetAllocatedBytes();

private:
    static void* Allocate(size_t size, bool holdsReferences);
    static void Finalize(void* object, void* userData);
};

} // namespace Orvex
