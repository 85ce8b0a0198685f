// Assets/net/Tests/LinkTestData.h
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace Tovrel::Tests {

// A link key and a player request header record {5: 1} with its id, whose frame is known byte
// for byte.
inline constexpr std::array<uint8_t, 8> kLinkKey = {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
inline constexpr uint32_t kRequestId = 0x0F9A53DF;
inline const std::vector<uint8_t> kRequestEncoding = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00};

} // namespace Tovrel::Tests
