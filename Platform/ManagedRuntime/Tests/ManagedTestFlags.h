// Platform/ManagedRuntime/Tests/ManagedTestFlags.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"

#include <cstdint>

namespace Orvex {

// The attributes the test images give their ordinary classes and methods.
inline constexpr uint32_t kPublicClass = kManagedTypePublic | kManagedTypeSerializable;
inline constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

} // namespace Orvex
