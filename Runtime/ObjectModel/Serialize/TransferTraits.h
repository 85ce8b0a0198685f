// Runtime/ObjectModel/Serialize/TransferTraits.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex {

// How the passes tell the field forms apart: scalars, strings, arrays, references and records
// (anything else, which brings its own Transfer template).

template <class T>
inline constexpr bool kIsTransferScalar = std::is_arithmetic_v<T>;

template <class T>
struct IsTransferString : std::false_type {};
template <class Traits, class Allocator>
struct IsTransferString<std::basic_string<char, Traits, Allocator>> : std::true_type {};

template <class T>
struct IsTransferArray : std::false_type {};
template <class T>
struct IsTransferArray<DynamicArray<T>> : std::true_type {};
template <class T, class Allocator>
struct IsTransferArray<std::vector<T, Allocator>> : std::true_type {};

template <class T>
struct IsTransferPPtr : std::false_type {};
template <class T>
struct IsTransferPPtr<PPtr<T>> : std::true_type {};

template <class T>
using TransferArrayElement = std::remove_cvref_t<decltype(std::declval<T&>()[0])>;

// The fewest stored bytes one element can take; a count read from a stream is checked against the
// bytes left with it before any array grows.
template <class T>
constexpr size_t MinimumStoredSize() {
    if constexpr (kIsTransferScalar<T>)
        return sizeof(T);
    else if constexpr (IsTransferPPtr<T>::value)
        return 8;
    else if constexpr (IsTransferString<T>::value || IsTransferArray<T>::value)
        return 4;
    else if constexpr (requires { T::kMinimumStoredSize; })
        return T::kMinimumStoredSize;
    else
        return 1;
}

// Grows or shrinks the container to count value-initialized elements; false when it cannot.
template <class T>
bool ResizeTransferArray(DynamicArray<T>& array, size_t count) {
    array.clear();
    if (!array.resize_uninitialized(count))
        return false;
    for (T& element : array)
        element = T();
    return true;
}

template <class T, class Allocator>
bool ResizeTransferArray(std::vector<T, Allocator>& array, size_t count) {
    array.clear();
    array.resize(count);
    return true;
}

} // namespace Orvex
