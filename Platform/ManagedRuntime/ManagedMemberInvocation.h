// Platform/ManagedRuntime/ManagedMemberInvocation.h
#pragma once
// Reflection's member invocation by name: the default binder picks the method of that name whose
// parameters take the arguments, widening boxed numbers where the runtime's conversions allow.
#include <cstdint>

namespace Orvex {

class ManagedClass;
struct ManagedObject;

// The reflection binding flags, numbered as scripts see them.
enum ManagedBindingFlags : uint32_t {
    kManagedBindingInstance = 0x4,
    kManagedBindingStatic = 0x8,
    kManagedBindingPublic = 0x10,
    kManagedBindingNonPublic = 0x20,
    kManagedBindingInvokeMethod = 0x100,
};

// Calls the method of the class (bases searched) with that name that the flags admit and whose
// parameters take the arguments, on the target (null for a static method). No such method raises
// System.MissingMethodException; an instance call without a target raises
// System.NullReferenceException; the method's own exception propagates. Answers its result.
ManagedObject* InvokeManagedMember(ManagedClass& klass, const char* name, uint32_t bindingFlags,
                                   ManagedObject* target, ManagedObject** arguments, int32_t count);

} // namespace Orvex
