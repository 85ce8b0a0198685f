// Platform/ManagedRuntime/ManagedHeap.cpp
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedQuarantine.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>

namespace Orvex {

// Creates managed objects, strings, arrays and boxes on the collected heap and runs their
// finalizers. NewObject, NewString and NewArray check their input, take zeroed memory from
// Allocate and then write the class into the header; whether the memory is scanned depends on
// whether it holds references. NewObject also registers the finalizer, through the quarantine when
// that is enabled and otherwise with the collector. RunPendingFinalizers and FinalizeAll later
// invoke what has been queued, and both refuse to do so off the main thread.
void* ManagedHeap::Allocate(size_t size, bool holdsReferences) {
    // Objects without references are not scanned; their memory is not cleared by the collector.
    void* memory = holdsReferences ? GC_MALLOC(size) : GC_MALLOC_ATOMIC(size);
    if (memory == nullptr) {
        ReportErrorFormat(1, "Out of managed memory allocating %zu bytes", size);
        return nullptr;
    }
    if (!holdsReferences)
        std::memset(memory, 0, size);
    return memory;
}

ManagedObject* ManagedHeap::NewObject(ManagedClass* klass) {
    if (klass->GetElementClass() != nullptr || klass == GetCoreClass(kCoreString) || klass->IsInterface() ||
        klass->IsGenericDefinition()) {
        ReportErrorFormat(2, "Cannot create an object of class %s.%s", klass->GetNamespace(),
                          klass->GetName());
        return nullptr;
    }
    auto* object = static_cast<ManagedObject*>(Allocate(klass->GetInstanceSize(), klass->HasReferences()));
    if (object == nullptr)
        return nullptr;
    object->m_Class = klass;
    // With the quarantine enabled each object is watched, and its finalizer, or null, goes along
    // with it; the collector's own registration is then skipped. That registration is the no-order
    // kind, so objects that refer to each other in a cycle can be finalized too, in no set order.
    if (ManagedQuarantine::IsEnabled())
        ManagedQuarantine::Watch(object, klass->HasFinalizer() ? &ManagedHeap::Finalize : nullptr);
    else if (klass->HasFinalizer())
        GC_register_finalizer_no_order(object, &ManagedHeap::Finalize, nullptr, nullptr, nullptr);
    return object;
}

void ManagedHeap::Finalize(void* object, void*) {
    auto* managed = static_cast<ManagedObject*>(object);
    // The lookup goes through the object's own class, so the most derived override of Finalize
    // runs. An exception it raises is received in the local below and goes no further.
    const ManagedMethod* finalize = managed->m_Class->GetVirtualMethod(GetCoreObjectFinalize());
    ManagedObject* exception = nullptr;
    finalize->Invoke(managed, nullptr, &exception);
}

ManagedString* ManagedHeap::NewString(const uint16_t* units, int32_t length) {
    if (length < 0) {
        ReportErrorFormat(3, "Cannot create a string of length %d", length);
        return nullptr;
    }
    const size_t byteCount = static_cast<size_t>(length) * sizeof(uint16_t);
    // One unit more than the text is allocated and stays zero from Allocate, so the characters end
    // in a terminator that m_Length does not count: 3 units take 6 + 2 bytes after the offset.
    auto* string = static_cast<ManagedString*>(
        Allocate(kManagedStringCharsOffset + byteCount + sizeof(uint16_t), false));
    if (string == nullptr)
        return nullptr;
    string->m_Class = GetCoreClass(kCoreString);
    string->m_Length = length;
    // An empty string copies nothing, so units may be null when length is 0.
    if (byteCount != 0)
        std::memcpy(ManagedStringGetChars(string), units, byteCount);
    return string;
}

ManagedArray* ManagedHeap::NewArray(ManagedClass* elementClass, int32_t length) {
    ManagedClass* arrayClass = elementClass->GetArrayClass(1);
    const int32_t elementSize = elementClass->GetElementSize();
    if (arrayClass == nullptr || elementSize < 0 || length < 0) {
        ReportErrorFormat(4, "Cannot create an array of %d elements of class %s.%s", length,
                          elementClass->GetNamespace(), elementClass->GetName());
        return nullptr;
    }
    // Negative values are already refused, so the casts cannot wrap. Widening before the
    // multiplication matters on 64-bit platforms: 600 million elements of 8 bytes need 4.8 billion
    // bytes, more than 32 bits hold.
    const size_t size =
        kManagedArrayDataOffset + static_cast<size_t>(length) * static_cast<size_t>(elementSize);
    auto* array = static_cast<ManagedArray*>(Allocate(size, arrayClass->HasReferences()));
    if (array == nullptr)
        return nullptr;
    array->m_Class = arrayClass;
    array->m_Length = static_cast<uintptr_t>(length);
    return array;
}

ManagedObject* ManagedHeap::Box(ManagedClass* valueClass, const void* value) {
    if (!valueClass->IsValueType()) {
        ReportErrorFormat(5, "Cannot box a value of reference class %s.%s", valueClass->GetNamespace(),
                          valueClass->GetName());
        return nullptr;
    }
    ManagedObject* box = NewObject(valueClass);
    // The instance size counts the header but value points at bare data, so the header size is
    // taken off: a 12-byte struct copies 12 bytes to the place behind the header.
    if (box != nullptr)
        std::memcpy(ManagedObjectGetData(box), value,
                    valueClass->GetInstanceSize() - kManagedObjectHeaderSize);
    return box;
}

// A code without a primitive class gives null with no report from here, whereas Box reports a
// class it refuses.
ManagedObject* ManagedHeap::BoxPrimitive(ManagedElementType code, const void* value) {
    ManagedClass* valueClass = GetCorePrimitiveClass(code);
    return valueClass != nullptr ? Box(valueClass, value) : nullptr;
}

void ManagedHeap::Collect() {
    GC_gcollect();
}

int32_t ManagedHeap::RunPendingFinalizers() {
    // Finalizers run managed code, which may touch engine objects that only the main thread uses.
    if (!ManagedRuntime::IsMainThread()) {
        ReportError(6, "Managed finalizers run on the main thread only");
        return 0;
    }
    // The quarantine's turn comes after the finalizers have run, and its work is not part of the
    // count returned.
    const int32_t ran = GC_invoke_finalizers();
    ManagedQuarantine::PoisonFinalized();
    return ran;
}

void ManagedHeap::FinalizeAll() {
    if (!ManagedRuntime::IsMainThread()) {
        ReportError(6, "Managed finalizers run on the main thread only");
        return;
    }
    // Suspended before the first finalizer of the final run, and not resumed here.
    ManagedQuarantine::Suspend();
    // The call finalizes what is still registered; what a collection already queued waits for
    // the queue's own run, and finalizers may make more of either.
    do {
        GC_finalize_all();
        GC_invoke_finalizers();
    } while (GC_should_invoke_finalizers() != 0);
}

// Includes blocks that are free at the moment, so the figure need not fall when objects die.
size_t ManagedHeap::GetHeapSize() {
    return GC_get_heap_size();
}

size_t ManagedHeap::GetAllocatedBytes() {
    return GC_get_total_bytes();
}

} // namespace Orvex
