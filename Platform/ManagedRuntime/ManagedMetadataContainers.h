// Platform/ManagedRuntime/ManagedMetadataContainers.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"

#include <string>
#include <vector>

namespace Orvex {

class ManagedClass;
class ManagedField;
class ManagedMethod;
struct ManagedType;

// Metadata lives on the managed-code label and holds no managed references, so the collector
// never needs to see it.
template <typename T>
using ManagedMetadataVector = std::vector<T, STLAllocator<T, kMemManaged>>;

using ManagedMetadataString =
    std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemManaged>>;

using ManagedClassList = ManagedMetadataVector<ManagedClass*>;
using ManagedFieldList = ManagedMetadataVector<ManagedField*>;
using ManagedMethodList = ManagedMetadataVector<ManagedMethod*>;
using ManagedTypeList = ManagedMetadataVector<const ManagedType*>;

} // namespace Orvex
