// Platform/ManagedRuntime/ManagedMemberInvocation.cpp
#include "Platform/ManagedRuntime/ManagedMemberInvocation.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Calls a method chosen at run time by name, binding flags and arguments. Select walks the class
// and its bases, Admits filters by flags, and Bind fits the arguments one by one, boxing a widened
// copy of a number where WideningTargets allows it. The fitted arguments collect in one fixed
// array of this size, which InvokeManagedMember then passes to the chosen method. Failures of the
// lookup and exceptions of the method both leave as raised managed exceptions.
constexpr int32_t kMaximumArguments = 16;

// Relies on the element codes from Char to R8 being consecutive. Boolean lies just below the
// range, so it neither widens nor is widened to.
bool IsPrimitiveNumber(ManagedElementType code) {
    return code >= kManagedElementChar && code <= kManagedElementR8;
}

// The widening conversions of the default binder, as a bit per target code for each source code.
uint32_t WideningTargets(ManagedElementType from) {
    // The codes tested here end at R8, 0x0d, so the bits fit easily in 32.
    constexpr auto bit = [](ManagedElementType code) { return 1u << code; };
    const uint32_t floats = bit(kManagedElementR4) | bit(kManagedElementR8);
    const uint32_t signed64 = bit(kManagedElementI8) | floats;
    // Shared by the unsigned sources of 8 and 16 bits, whose values fit in a signed 32-bit integer
    // as well as an unsigned one.
    const uint32_t unsigned32Up =
        bit(kManagedElementU4) | bit(kManagedElementI4) | bit(kManagedElementU8) | signed64;
    switch (from) {
    case kManagedElementU1:
        return bit(kManagedElementChar) | bit(kManagedElementU2) | bit(kManagedElementI2) | unsigned32Up;
    case kManagedElementI1:
        return bit(kManagedElementI2) | bit(kManagedElementI4) | signed64;
    // A 16-bit unsigned value can exceed the I2 range, so I2 is absent here and for U2, though U1
    // has it.
    case kManagedElementChar:
        return bit(kManagedElementU2) | unsigned32Up;
    case kManagedElementU2:
        return bit(kManagedElementChar) | unsigned32Up;
    case kManagedElementI2:
        return bit(kManagedElementI4) | signed64;
    case kManagedElementI4:
        return signed64;
    case kManagedElementU4:
        return bit(kManagedElementU8) | signed64;
    case kManagedElementI8:
    case kManagedElementU8:
        return floats;
    case kManagedElementR4:
        return bit(kManagedElementR8);
    // R8 ends here with no targets, so a double is passed only to a parameter of its own class or
    // to a reference parameter that takes it.
    default:
        return 0;
    }
}

template <typename T>
T Read(const void* data) {
    // Copying the bytes avoids any demand on the alignment of the data and reads exactly the width
    // of T.
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

// The value as the language converts it: to a float it rounds once, to a wider integer it keeps
// its value.
template <typename Target>
Target ConvertNumber(ManagedElementType from, const void* data) {
    // The source is read in its own type and cast straight to the target, with no step through
    // double. An I4 of 16777217 becomes the float 16777216, as a float has 24 significant bits.
    switch (from) {
    case kManagedElementR4:
        return static_cast<Target>(Read<float>(data));
    case kManagedElementR8:
        return static_cast<Target>(Read<double>(data));
    case kManagedElementI1:
        return static_cast<Target>(Read<int8_t>(data));
    case kManagedElementU1:
        return static_cast<Target>(Read<uint8_t>(data));
    case kManagedElementI2:
        return static_cast<Target>(Read<int16_t>(data));
    case kManagedElementChar:
    case kManagedElementU2:
        return static_cast<Target>(Read<uint16_t>(data));
    case kManagedElementI4:
        return static_cast<Target>(Read<int32_t>(data));
    case kManagedElementU4:
        return static_cast<Target>(Read<uint32_t>(data));
    case kManagedElementI8:
        return static_cast<Target>(Read<int64_t>(data));
    // U8 is the one number code left, because callers have already checked that the source is a
    // number.
    default:
        return static_cast<Target>(Read<uint64_t>(data));
    }
}

template <typename Target>
ManagedObject* BoxConverted(ManagedElementType to, ManagedElementType from, const void* data) {
    const Target value = ConvertNumber<Target>(from, data);
    return ManagedHeap::BoxPrimitive(to, &value);
}

// A new box of the target's primitive class holding the widened value.
ManagedObject* Widen(ManagedObject* argument, ManagedElementType to) {
    // The argument must not be null, and the pair of codes must have passed WideningTargets. That
    // is why I1 and U1 have no case below: no source widens to them.
    const ManagedElementType from = argument->m_Class->GetType()->m_Code;
    const void* data = ManagedObjectGetData(argument);
    switch (to) {
    case kManagedElementR4:
        return BoxConverted<float>(to, from, data);
    case kManagedElementR8:
        return BoxConverted<double>(to, from, data);
    case kManagedElementI2:
        return BoxConverted<int16_t>(to, from, data);
    case kManagedElementChar:
    case kManagedElementU2:
        return BoxConverted<uint16_t>(to, from, data);
    case kManagedElementI4:
        return BoxConverted<int32_t>(to, from, data);
    case kManagedElementU4:
        return BoxConverted<uint32_t>(to, from, data);
    case kManagedElementI8:
        return BoxConverted<int64_t>(to, from, data);
    // Reached for U8, the remaining widening target.
    default:
        return BoxConverted<uint64_t>(to, from, data);
    }
}

// The argument as the parameter takes it, or null with accepted false when it cannot.
ManagedObject* Bind(ManagedObject* argument, const ManagedType& parameter, bool& accepted) {
    ManagedClass& paramClass = *parameter.m_Class;
    accepted = true;
    if (!paramClass.IsValueType()) {
        accepted = argument == nullptr || paramClass.IsGenericParameter() ||
                   argument->m_Class->IsSubclassOf(&paramClass);
        return argument;
    }
    // A box of the exact class passes through as the same object, with no new allocation.
    if (argument != nullptr && argument->m_Class == &paramClass)
        return argument;
    const ManagedElementType to = parameter.m_Code;
    if (argument != nullptr && IsPrimitiveNumber(to)) {
        const ManagedElementType from = argument->m_Class->GetType()->m_Code;
        // A boxed I4 of 5 for an R8 parameter finds bit 13 set among the I4 targets and yields a
        // new box of 5.0. An R8 for an I4 parameter finds no bits and is refused.
        if (IsPrimitiveNumber(from) && (WideningTargets(from) & (1u << to)) != 0)
            return Widen(argument, to);
    }
    accepted = false;
    return nullptr;
}

bool Admits(const ManagedMethod& method, uint32_t flags) {
    // Private, family and assembly access all count as non-public, as the masked number is
    // compared with the public one alone.
    const bool isPublic = (method.GetAttributes() & kManagedMethodAccessMask) == kManagedMethodPublic;
    const bool visible = (isPublic && (flags & kManagedBindingPublic) != 0) ||
                         (!isPublic && (flags & kManagedBindingNonPublic) != 0);
    // A caller has to name both a visibility and a kind: 0x14 admits public instance methods, 0x28
    // non-public static ones, and 0x10 alone admits nothing. The InvokeMethod bit is not
    // consulted.
    const bool kind =
        method.IsInstance() ? (flags & kManagedBindingInstance) != 0 : (flags & kManagedBindingStatic) != 0;
    return visible && kind && !method.IsGenericDefinition();
}

// The first admitted method, derived classes first, whose parameters take every argument.
const ManagedMethod* Select(const ManagedClass& klass, const char* name, uint32_t flags,
                            ManagedObject** arguments, int32_t count, ManagedObject** bound) {
    // Starting at the class itself lets an override or a redeclared method be found before the one
    // in a base.
    for (const ManagedClass* current = &klass; current != nullptr; current = current->GetParent()) {
        for (const ManagedMethod* method : current->GetMethods()) {
            if (std::strcmp(method->GetName(), name) != 0 || method->GetParamCount() != count ||
                !Admits(*method, flags))
                continue;
            bool acceptsAll = true;
            // A candidate that fails midway leaves its entries in the bound array, but the next
            // one writes from index 0 again, and success means all count entries are its own. With
            // no arguments the loop is skipped and the method accepted.
            for (int32_t index = 0; index < count && acceptsAll; ++index)
                bound[index] = Bind(arguments[index], *method->GetParamType(index), acceptsAll);
            if (acceptsAll)
                return method;
        }
    }
    return nullptr;
}

[[noreturn]] void RaiseMissingMethod(const ManagedClass& klass, const char* name) {
    std::string message = "Method '";
    // A class Player in namespace Game gives "Method 'Game.Player.Jump' not found."; without a
    // namespace the leading dot is left out too.
    if (klass.GetNamespace()[0] != '\0')
        message.append(klass.GetNamespace()).append(".");
    message.append(klass.GetName()).append(".").append(name).append("' not found.");
    RaiseManagedException(ManagedException::NewCore(kCoreMissingMethodException, message.c_str()));
}

} // namespace

ManagedObject* InvokeManagedMember(ManagedClass& klass, const char* name, uint32_t bindingFlags,
                                   ManagedObject* target, ManagedObject** arguments, int32_t count) {
    ManagedObject* bound[kMaximumArguments] = {};
    // The range is checked before Select writes to the bound array. A count outside 0 to 16
    // therefore ends as a missing method.
    const ManagedMethod* method = count >= 0 && count <= kMaximumArguments
                                      ? Select(klass, name, bindingFlags, arguments, count, bound)
                                      : nullptr;
    if (method == nullptr)
        RaiseMissingMethod(klass, name);
    // Raised here because InvokeWithObjects would merely log a null target and answer null, which
    // a script could not tell from a null result.
    if (method->IsInstance() && target == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    ManagedObject* exception = nullptr;
    // A target given for a static method is dropped. When the call is refused for a target of an
    // unrelated class, the exception stays null and the result is null.
    ManagedObject* result =
        method->InvokeWithObjects(method->IsInstance() ? target : nullptr, bound, count, &exception);
    // The method's exception arrives in the slot and is raised again here, so it reaches this
    // function's caller.
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

} // namespace Orvex
