// Platform/ManagedRuntime/ManagedLiveness.cpp
#include "Platform/ManagedRuntime/ManagedLiveness.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <algorithm>

namespace Orvex {
namespace {

// Finds the managed objects reachable from a root or from static fields and hands the matching
// ones to a callback in batches. Visit marks an object and queues it, Drain takes queued objects
// and scans them, and the scan methods call Visit again for the references they find. Marks stay
// set until destruction, so one walk can start from several roots without reporting an object
// twice, but a second walk over the same objects has to wait until the first is destroyed.
constexpr size_t kMinimumBatchSize = 1000;

} // namespace

ManagedLiveness::ManagedLiveness(ManagedClass* filter, int32_t expectedCount,
                                 ManagedLivenessCallback callback, void* userData)
    : m_Filter(filter), m_Callback(callback), m_UserData(userData),
      m_BatchSize(std::max(kMinimumBatchSize, static_cast<size_t>(std::max(expectedCount, 0)))) {
    // An expected count of 5000 gives batches of 5000, while 200 or -5 gives 1000. Visit flushes
    // as soon as the batch is full, so it never outgrows this reservation.
    m_Batch.reserve(m_BatchSize);
}

ManagedLiveness::~ManagedLiveness() {
    for (ManagedObject* object : m_Visited)
        object->m_RuntimeWord &= ~kManagedLivenessMark;
}

void ManagedLiveness::FromRoot(ManagedObject* root) {
    Visit(root);
    Drain();
    Flush();
}

void ManagedLiveness::FromStatics() {
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        for (const ManagedClass* klass : image->GetClasses()) {
            for (const ManagedField* field : klass->GetFields()) {
                if (field->IsStatic())
                    ScanValue(field->GetType(), field->GetStaticAddress());
            }
        }
    }
    Drain();
    Flush();
}

void ManagedLiveness::Visit(ManagedObject* object) {
    if (object == nullptr || (object->m_RuntimeWord & kManagedLivenessMark) != 0)
        return;
    // Marking before scanning ends the walk on cycles: when A refers to B and B back to A, the
    // second visit to A returns at once.
    object->m_RuntimeWord |= kManagedLivenessMark;
    m_Visited.push_back(object);
    m_Pending.push_back(object);
    // An object outside the filter has still been queued, since matching objects may be reachable
    // only through it.
    if (m_Filter == nullptr || object->m_Class->IsSubclassOf(m_Filter)) {
        m_Batch.push_back(object);
        if (m_Batch.size() >= m_BatchSize)
            Flush();
    }
}

void ManagedLiveness::Drain() {
    while (!m_Pending.empty()) {
        // The pending list takes the place of recursion between objects, so a long linked list
        // does not deepen the native call stack.
        ManagedObject* object = m_Pending.back();
        m_Pending.pop_back();
        ScanObject(object);
    }
}

void ManagedLiveness::ScanObject(ManagedObject* object) {
    const ManagedClass* klass = object->m_Class;
    const ManagedClass* elementClass = klass->GetElementClass();
    if (elementClass == nullptr) {
        ScanInstanceFields(klass, reinterpret_cast<char*>(object), false);
        return;
    }
    // An array of plain values, such as integers, can lead nowhere and is skipped whatever its
    // length.
    if (elementClass->IsValueType() && !elementClass->HasReferences())
        return;
    auto* array = static_cast<ManagedArray*>(object);
    const size_t elementSize = static_cast<size_t>(elementClass->GetElementSize());
    const size_t length = static_cast<size_t>(ManagedArrayGetLength(array));
    for (size_t index = 0; index < length; ++index)
        ScanValue(elementClass->GetType(), ManagedArrayElementAddress(array, index, elementSize));
}

void ManagedLiveness::ScanValue(const ManagedType* type, void* address) {
    const ManagedClass* klass = type->m_Class;
    if (!klass->IsValueType())
        Visit(*static_cast<ManagedObject**>(address));
    else if (klass->HasReferences())
        ScanInstanceFields(klass, static_cast<char*>(address), true);
}

void ManagedLiveness::ScanInstanceFields(const ManagedClass* klass, char* base, bool isInlineData) {
    // Inline value data has no header, so its field offsets, which count one, are shifted back.
    const size_t shift = isInlineData ? kManagedObjectHeaderSize : 0;
    // The parents are walked too, so references held in inherited fields are followed.
    for (const ManagedClass* current = klass; current != nullptr; current = current->GetParent()) {
        for (const ManagedField* field : current->GetFields()) {
            if (!field->IsStatic())
                ScanValue(field->GetType(), base + field->GetOffset() - shift);
        }
    }
}

void ManagedLiveness::Flush() {
    if (m_Batch.empty())
        return;
    m_Callback(m_Batch.data(), static_cast<int32_t>(m_Batch.size()), m_UserData);
    m_Batch.clear();
}

} // namespace Orvex
