// Platform/ManagedRuntime/ManagedDelegate.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedMethod;
struct ManagedArray;

// An instance of a class derived from System.MulticastDelegate: an ordered list of (target,
// method) pairs that an invocation calls in turn with the same arguments. A delegate of one pair
// holds it in place; a combined one holds each pair as a one-pair delegate in its invocation list,
// and in place the last pair.
struct ManagedDelegate : ManagedObject {
    ManagedObject* m_Target;
    const ManagedMethod* m_Method;
    ManagedArray* m_InvocationList;

    // A delegate of the class for one pair. An instance method binds the override the target's
    // class runs and needs a target of its class; a static method's target is null. A class that
    // is not a delegate class, or a pair that does not fit, is reported and answered with null.
    static ManagedDelegate* New(ManagedClass* delegateClass, ManagedObject* target,
                                const ManagedMethod* method);
    // The pairs of the first, then those of the second, in a new delegate; either alone when the
    // other is null. Delegates of two different classes are reported and give null.
    static ManagedDelegate* Combine(ManagedDelegate* first, ManagedDelegate* second);
    // The source without the last of its pairs equal to the value's one pair (null when none is
    // left); the source itself when there is no such pair or the value holds several.
    static ManagedDelegate* Remove(ManagedDelegate* source, const ManagedDelegate* value);

    int32_t GetInvocationCount() const;
    // The index must be below the invocation count.
    ManagedObject* GetTarget(int32_t index) const;
    const ManagedMethod* GetMethod(int32_t index) const;
    // The one-pair delegate that holds a pair; the index must be below the invocation count.
    const ManagedDelegate* GetPair(int32_t index) const;

    // Invokes the pairs in order and answers the last result. The first exception ends the
    // invocation: it goes into the slot, the later pairs are not called and the result is null.
    ManagedObject* Invoke(void** arguments, ManagedObject** exception) const;
};

} // namespace Orvex
