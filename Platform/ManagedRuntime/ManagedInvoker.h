// Platform/ManagedRuntime/ManagedInvoker.h
#pragma once
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Orvex {

// Invokers made from the compiled-in member functions and functions of managed classes: they
// unpack the argument pointers into the C++ parameters and box a primitive result.

void ReportManagedMethodArityMismatch(const ManagedClass& klass, const char* name, size_t typeCount,
                                      size_t parameterCount);

template <typename T>
struct ManagedPrimitiveCode;
template <>
struct ManagedPrimitiveCode<bool> : std::integral_constant<ManagedElementType, kManagedElementBoolean> {};
template <>
struct ManagedPrimitiveCode<char16_t> : std::integral_constant<ManagedElementType, kManagedElementChar> {};
template <>
struct ManagedPrimitiveCode<int8_t> : std::integral_constant<ManagedElementType, kManagedElementI1> {};
template <>
struct ManagedPrimitiveCode<uint8_t> : std::integral_constant<ManagedElementType, kManagedElementU1> {};
template <>
struct ManagedPrimitiveCode<int16_t> : std::integral_constant<ManagedElementType, kManagedElementI2> {};
template <>
struct ManagedPrimitiveCode<uint16_t> : std::integral_constant<ManagedElementType, kManagedElementU2> {};
template <>
struct ManagedPrimitiveCode<int32_t> : std::integral_constant<ManagedElementType, kManagedElementI4> {};
template <>
struct ManagedPrimitiveCode<uint32_t> : std::integral_constant<ManagedElementType, kManagedElementU4> {};
template <>
struct ManagedPrimitiveCode<int64_t> : std::integral_constant<ManagedElementType, kManagedElementI8> {};
template <>
struct ManagedPrimitiveCode<uint64_t> : std::integral_constant<ManagedElementType, kManagedElementU8> {};
template <>
struct ManagedPrimitiveCode<float> : std::integral_constant<ManagedElementType, kManagedElementR4> {};
template <>
struct ManagedPrimitiveCode<double> : std::integral_constant<ManagedElementType, kManagedElementR8> {};

// A C++ type that stands for a managed reference (a handle on an object) says how it is made from
// the reference and how it gives it back.
template <typename T>
concept ManagedReferenceHandle = requires(ManagedObject* object, const T& handle) {
    { T::FromManagedReference(object) } -> std::same_as<T>;
    { handle.ToManagedObject() } -> std::convertible_to<ManagedObject*>;
};

template <typename T>
T ManagedArgumentFrom(void* argument) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (ManagedReferenceHandle<Plain>) {
        return Plain::FromManagedReference(static_cast<ManagedObject*>(argument));
    } else if constexpr (std::is_pointer_v<Plain>) {
        static_assert(std::is_base_of_v<ManagedObject, std::remove_pointer_t<Plain>>,
                      "reference parameters are managed objects");
        return static_cast<Plain>(static_cast<ManagedObject*>(argument));
    } else {
        return *static_cast<Plain*>(argument);
    }
}

// The class that boxes results of a C++ value layout other than a primitive; the library that
// defines the managed value type records it.
template <typename Layout>
struct ManagedValueClass {
    static inline ManagedClass* s_Class = nullptr;
};

template <typename Result>
ManagedObject* ManagedResultFrom(Result value) {
    // A coroutine answers its enumerator.
    if constexpr (requires { value.ToManagedObject(); }) {
        return value.ToManagedObject();
    } else if constexpr (std::is_pointer_v<Result>) {
        static_assert(std::is_base_of_v<ManagedObject, std::remove_pointer_t<Result>>,
                      "reference results are managed objects");
        return value;
    } else if constexpr (std::is_class_v<Result>) {
        return ManagedHeap::Box(ManagedValueClass<Result>::s_Class, &value);
    } else {
        return ManagedHeap::BoxPrimitive(ManagedPrimitiveCode<Result>::value, &value);
    }
}

template <typename Result, typename Call>
ManagedObject* ManagedCallAndWrap(Call&& call) {
    if constexpr (std::is_void_v<Result>) {
        call();
        return nullptr;
    } else {
        return ManagedResultFrom<Result>(call());
    }
}

template <auto Function>
struct ManagedInvokerFor;

template <typename Class, typename Result, typename... Parameters, Result (Class::*Function)(Parameters...)>
struct ManagedInvokerFor<Function> {
    static constexpr size_t kParamCount = sizeof...(Parameters);
    static constexpr bool kIsStatic = false;
    // A value type's method runs on the value's address; a class's on the object.
    static ManagedObject* Invoke(void* target, void** arguments) {
        Class* self;
        if constexpr (std::is_base_of_v<ManagedObject, Class>)
            self = static_cast<Class*>(static_cast<ManagedObject*>(target));
        else
            self = static_cast<Class*>(target);
        return Call(self, arguments, std::index_sequence_for<Parameters...>{});
    }
    template <size_t... Index>
    static ManagedObject* Call(Class* self, [[maybe_unused]] void** arguments,
                               std::index_sequence<Index...>) {
        return ManagedCallAndWrap<Result>(
            [&] { return (self->*Function)(ManagedArgumentFrom<Parameters>(arguments[Index])...); });
    }
};

template <typename Result, typename... Parameters, Result (*Function)(Parameters...)>
struct ManagedInvokerFor<Function> {
    static constexpr size_t kParamCount = sizeof...(Parameters);
    static constexpr bool kIsStatic = true;
    static ManagedObject* Invoke(void*, void** arguments) {
        return Call(arguments, std::index_sequence_for<Parameters...>{});
    }
    template <size_t... Index>
    static ManagedObject* Call([[maybe_unused]] void** arguments, std::index_sequence<Index...>) {
        return ManagedCallAndWrap<Result>(
            [&] { return Function(ManagedArgumentFrom<Parameters>(arguments[Index])...); });
    }
};

// Adds a method whose code is the given member function (an instance method) or function (a
// static one). The parameter types must name one type per C++ parameter; a mismatch is reported
// and adds nothing.
template <auto Function>
ManagedMethod* DefineManagedMethod(ManagedClass& klass, const char* name, uint32_t attributes,
                                   const ManagedType* returnType,
                                   std::initializer_list<const ManagedType*> paramTypes) {
    using Invoker = ManagedInvokerFor<Function>;
    if (paramTypes.size() != Invoker::kParamCount) {
        ReportManagedMethodArityMismatch(klass, name, paramTypes.size(), Invoker::kParamCount);
        return nullptr;
    }
    const uint32_t staticBit = Invoker::kIsStatic ? uint32_t{kManagedMethodStatic} : 0u;
    return klass.AddMethod(name, attributes | staticBit, returnType, &Invoker::Invoke, paramTypes);
}

} // namespace Orvex
