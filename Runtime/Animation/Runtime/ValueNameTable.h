// Runtime/Animation/Runtime/ValueNameTable.h
#pragma once
// The value names the animator runtime knows itself, with their CRC-32 IDs, so that code asks
// for a built-in ID by position instead of hashing the name again.
#include <cstdint>

namespace Orvex {

constexpr int32_t kValueNameCount = 103;
// Positions the runtime asks for by name.
constexpr int32_t kGravityWeightValueName = 43;

// The ID of the entry at that position (0 .. kValueNameCount - 1); built on first use.
uint32_t ValueNameID(int32_t position);
const char* ValueName(int32_t position);

} // namespace Orvex
