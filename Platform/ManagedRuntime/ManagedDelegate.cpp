// Platform/ManagedRuntime/ManagedDelegate.cpp
#include "Platform/ManagedRuntime/ManagedDelegate.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {
namespace {

// Builds, joins, splits and invokes delegates, which take one of two forms: a single pair held in
// place, or a list whose elements are one-pair delegates. New makes the first form after binding
// the method to its target. Combine and Remove leave their operands unchanged and build new lists
// from the existing pair objects, so several delegates may share one pair. Counting, reading and
// invoking go through GetInvocationCount and GetPair, which hide the difference: a null list means
// that the delegate is its own only pair.
ManagedDelegate** GetListElements(ManagedArray* list) {
    return static_cast<ManagedDelegate**>(ManagedArrayElementAddress(list, 0, kManagedReferenceSize));
}

bool IsDelegateClass(const ManagedClass* klass) {
    return klass != nullptr && klass->IsSubclassOf(GetCoreClass(kCoreMulticastDelegate)) &&
           !klass->IsAbstract();
}

// A method that finds no object of its class behind its target would read another layout.
const ManagedMethod* BindMethod(ManagedObject* target, const ManagedMethod* method) {
    // A static method fits only a null target; any other target makes the pair unfit, and New
    // reports it.
    if (!method->IsInstance())
        return target == nullptr ? method : nullptr;
    if (target == nullptr || !target->m_Class->IsSubclassOf(method->GetClass()))
        return nullptr;
    // The override is looked up once, here, so Invoke can call the stored method directly, and
    // Remove compares overrides, not the declared methods.
    return target->m_Class->GetVirtualMethod(method);
}

// The count is a running write position: after a source of two pairs it is 2, so the next call
// starts at element 2. The caller provides enough room.
void AppendPairs(const ManagedDelegate* source, ManagedDelegate** elements, int32_t& count) {
    for (int32_t index = 0; index < source->GetInvocationCount(); ++index)
        elements[count++] = const_cast<ManagedDelegate*>(source->GetPair(index));
}

} // namespace

ManagedDelegate* ManagedDelegate::New(ManagedClass* delegateClass, ManagedObject* target,
                                      const ManagedMethod* method) {
    const ManagedMethod* bound = method != nullptr ? BindMethod(target, method) : nullptr;
    // A null method also ends here, because it leaves nothing bound. Both checks precede the
    // allocation.
    if (!IsDelegateClass(delegateClass) || bound == nullptr) {
        ReportErrorFormat(1, "Cannot create a delegate of class %s for method %s",
                          delegateClass != nullptr ? delegateClass->GetName() : "(null)",
                          method != nullptr ? method->GetName() : "(null)");
        return nullptr;
    }
    // The invocation list is not set below, so the new object must come from the heap with a null
    // list to count as one pair.
    auto* result = static_cast<ManagedDelegate*>(ManagedHeap::NewObject(delegateClass));
    if (result == nullptr)
        return nullptr;
    result->m_Target = target;
    result->m_Method = bound;
    return result;
}

ManagedDelegate* ManagedDelegate::Combine(ManagedDelegate* first, ManagedDelegate* second) {
    if (first == nullptr || second == nullptr)
        return first != nullptr ? first : second;
    // The classes must be identical; a base and a derived delegate class do not combine.
    if (first->m_Class != second->m_Class) {
        ReportErrorFormat(2, "Cannot combine delegates of classes %s and %s", first->m_Class->GetName(),
                          second->m_Class->GetName());
        return nullptr;
    }
    const int32_t total = first->GetInvocationCount() + second->GetInvocationCount();
    ManagedArray* list = ManagedHeap::NewArray(GetCoreClass(kCoreMulticastDelegate), total);
    auto* result = static_cast<ManagedDelegate*>(ManagedHeap::NewObject(first->m_Class));
    if (list == nullptr || result == nullptr)
        return nullptr;
    int32_t count = 0;
    AppendPairs(first, GetListElements(list), count);
    AppendPairs(second, GetListElements(list), count);
    // The second's pairs were appended last, so its last pair is the last of the whole list.
    const ManagedDelegate* last = second->GetPair(second->GetInvocationCount() - 1);
    result->m_Target = last->m_Target;
    result->m_Method = last->m_Method;
    result->m_InvocationList = list;
    return result;
}

ManagedDelegate* ManagedDelegate::Remove(ManagedDelegate* source, const ManagedDelegate* value) {
    // Past this check the value has exactly one pair, so its in-place fields can be compared
    // directly.
    if (source == nullptr || value == nullptr || value->GetInvocationCount() != 1)
        return source;
    const int32_t count = source->GetInvocationCount();
    int32_t removed = -1;
    // The condition tests before it decrements, so a count of 3 visits 2, 1, 0, and the first
    // match ends the search. Removing A from A, B, A picks index 2 and leaves A, B.
    for (int32_t index = count; index-- > 0 && removed < 0;)
        if (source->GetTarget(index) == value->m_Target && source->GetMethod(index) == value->m_Method)
            removed = index;
    if (removed < 0)
        return source;
    // Combining null with a pair gives that pair itself, so a single survivor is returned without
    // a new list.
    ManagedDelegate* rest = nullptr;
    for (int32_t index = 0; index < count; ++index)
        if (index != removed)
            rest = Combine(rest, const_cast<ManagedDelegate*>(source->GetPair(index)));
    return rest;
}

int32_t ManagedDelegate::GetInvocationCount() const {
    return m_InvocationList != nullptr ? ManagedArrayGetLength(m_InvocationList) : 1;
}

const ManagedDelegate* ManagedDelegate::GetPair(int32_t index) const {
    // The index is not checked, and without a list it is ignored.
    return m_InvocationList != nullptr ? GetListElements(m_InvocationList)[index] : this;
}

ManagedObject* ManagedDelegate::GetTarget(int32_t index) const {
    return GetPair(index)->m_Target;
}

const ManagedMethod* ManagedDelegate::GetMethod(int32_t index) const {
    return GetPair(index)->m_Method;
}

ManagedObject* ManagedDelegate::Invoke(void** arguments, ManagedObject** exception) const {
    ManagedObject* result = nullptr;
    ManagedObject* thrown = nullptr;
    for (int32_t index = 0; index < GetInvocationCount() && thrown == nullptr; ++index) {
        const ManagedDelegate* pair = GetPair(index);
        result = pair->m_Method->Invoke(pair->m_Target, arguments, &thrown);
    }
    // The slot is written on success too, with null, so a caller need not clear it first.
    if (exception != nullptr)
        *exception = thrown;
    return thrown == nullptr ? result : nullptr;
}

} // namespace Orvex
