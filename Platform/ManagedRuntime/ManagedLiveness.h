// Platform/ManagedRuntime/ManagedLiveness.h
#pragma once
// The collector's interface comes first, configured as the runtime uses it.
#include "Platform/ManagedRuntime/ManagedCollector.h"
#include <gc/gc_allocator.h>

#include <cstdint>
#include <vector>

namespace Orvex {

class ManagedClass;
struct ManagedObject;
struct ManagedType;

// Receives a batch of reachable objects of the filter class.
using ManagedLivenessCallback = void (*)(ManagedObject** objects, int32_t count, void* userData);

// An exact walk over the references of managed objects, as field metadata describes them: each
// object is visited once (a mark in its runtime word) and, when it is of the filter class or
// derives from it, reported in batches; every walk step ends by reporting what it found. The marks
// are cleared when the walk is destroyed. Main thread only; the walk's lists are scanned by the
// collector and never freed by it, so a collection during a report keeps what they hold.
class ManagedLiveness {
public:
    // A null filter reports every object. The expected count only sizes the report batches.
    ManagedLiveness(ManagedClass* filter, int32_t expectedCount, ManagedLivenessCallback callback,
                    void* userData);
    ~ManagedLiveness();
    ManagedLiveness(const ManagedLiveness&) = delete;
    ManagedLiveness& operator=(const ManagedLiveness&) = delete;

    void FromRoot(ManagedObject* root);
    // Every static field of every class of every registered image.
    void FromStatics();

private:
    template <typename T>
    using RootList = std::vector<T, traceable_allocator<T>>;

    void Visit(ManagedObject* object);
    void Drain();
    void ScanObject(ManagedObject* object);
    // A value of the given type stored at the address: a reference, or inline value-type data.
    void ScanValue(const ManagedType* type, void* address);
    void ScanInstanceFields(const ManagedClass* klass, char* base, bool isInlineData);
    void Flush();

    ManagedClass* m_Filter;
    ManagedLivenessCallback m_Callback;
    void* m_UserData;
    size_t m_BatchSize;
    RootList<ManagedObject*> m_Visited;
    RootList<ManagedObject*> m_Pending;
    RootList<ManagedObject*> m_Batch;
};

} // namespace Orvex
