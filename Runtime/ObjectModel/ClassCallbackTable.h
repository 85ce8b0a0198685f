// Runtime/ObjectModel/ClassCallbackTable.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Object.h"

#include <cstdint>

namespace Orvex {

// The start-up and shutdown callbacks of every class, indexed by class ID; each is optional.
struct ClassCallbackRecord {
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;

    bool IsEmpty() const {
        return registerClass == nullptr && initialize == nullptr && postInitialize == nullptr &&
               cleanup == nullptr;
    }
    bool operator==(const ClassCallbackRecord&) const = default;
};

// The per-class callback table. The Call operations run one kind of callback in class-ID order and
// re-read the table's length after each call, so a callback may register further classes. A class
// is initialized and post-initialized once: a later call reaches only the classes registered since,
// until the clean-up.
class ClassCallbackTable {
public:
    explicit ClassCallbackTable(MemLabelId label) : m_Records(label), m_CalledOnce(label) {}
    // Classes still initialized are cleaned up: their module state (a physics world, a manager)
    // would outlive the table and be made again by the next table's start-up.
    ~ClassCallbackTable();
    ClassCallbackTable(const ClassCallbackTable&) = delete;
    ClassCallbackTable& operator=(const ClassCallbackTable&) = delete;

    // A second record for a class ID is reported and replaces the first; the first record again
    // leaves the class as its earlier calls left it. Negative IDs are refused.
    void Register(int32_t classID, const ClassCallbackRecord& record);
    // Null when the class has no register callback.
    ClassCallback GetRegisterCallback(int32_t classID) const;

    void CallRegisterCallbacks() const { Call(&ClassCallbackRecord::registerClass); }
    void CallInitializeCallbacks() { CallOnce(&ClassCallbackRecord::initialize, kInitialized); }
    void CallPostInitializeCallbacks() { CallOnce(&ClassCallbackRecord::postInitialize, kPostInitialized); }
    void CallCleanupCallbacks();

private:
    static constexpr uint8_t kInitialized = 1;
    static constexpr uint8_t kPostInitialized = 2;

    void Call(ClassCallback ClassCallbackRecord::*kind) const;
    void CallOnce(ClassCallback ClassCallbackRecord::*kind, uint8_t calledBit);

    DynamicArray<ClassCallbackRecord> m_Records;
    // Per record, which of the once-a-class kinds have run.
    DynamicArray<uint8_t> m_CalledOnce;
};

} // namespace Orvex
