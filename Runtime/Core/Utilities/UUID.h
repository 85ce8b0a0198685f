// Runtime/Core/Utilities/UUID.h
// 16-byte unique identifiers from the system's generator, and their text form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex {

constexpr size_t kUUIDByteCount = 16;

void CreateUUID(uint8_t (&out)[kUUIDByteCount]);
// 32 lower-case hex digits: the bytes read as four little-endian 32-bit words, each printed most
// significant digit first.
std::string UUIDToString(const uint8_t (&bytes)[kUUIDByteCount]);
// The 36-character form, upper-case, bytes in order: "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
std::string UUIDToCanonicalString(const uint8_t (&bytes)[kUUIDByteCount]);

} // namespace Orvex
