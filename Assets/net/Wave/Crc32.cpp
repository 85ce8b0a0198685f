// Assets/net/Wave/Crc32.cpp
#include "Assets/net/Wave/Crc32.h"

#include "Assets/net/Network/NetworkError.h"

namespace Tovrel::Wave {
namespace {

std::shared_ptr<Crc32::Table> BuildTable(uint32_t polynomial) {
    auto table = std::make_shared<Crc32::Table>();
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;
        (*table)[i] = entry;
    }
    return table;
}

} // namespace

Crc32::Crc32(uint32_t polynomial, uint32_t seedValue)
    : hash(seedValue), seed(seedValue), table(InitializeTable(polynomial)) {}

void Crc32::HashCore(std::span<const uint8_t> bytes, int32_t start, int32_t length) {
    hash = CalculateHash(*table, hash, bytes, start, length);
}

std::array<uint8_t, 4> Crc32::HashFinal() const {
    return UInt32ToBigEndianBytes(~hash);
}

uint32_t Crc32::Compute(std::span<const uint8_t> bytes) {
    return Compute(DefaultSeed, bytes);
}

uint32_t Crc32::Compute(uint32_t seedValue, std::span<const uint8_t> bytes) {
    return Compute(DefaultPolynomial, seedValue, bytes);
}

uint32_t Crc32::Compute(uint32_t polynomial, uint32_t seedValue, std::span<const uint8_t> bytes) {
    return ~CalculateHash(*InitializeTable(polynomial), seedValue, bytes, 0, static_cast<int32_t>(bytes.size()));
}

std::shared_ptr<const Crc32::Table> Crc32::InitializeTable(uint32_t polynomial) {
    static const std::shared_ptr<const Table> defaultTable = BuildTable(DefaultPolynomial);
    return polynomial == DefaultPolynomial ? defaultTable : BuildTable(polynomial);
}

uint32_t Crc32::CalculateHash(const Table& table, uint32_t seedValue, std::span<const uint8_t> bytes, int32_t start,
                              int32_t size) {
    if (start < 0 || size < 0 || static_cast<size_t>(start) + static_cast<size_t>(size) > bytes.size())
        Network::RaiseNetworkError(Orvex::kCoreArgumentException, "Offset and length were out of bounds for the array");
    uint32_t value = seedValue;
    for (const uint8_t byte : bytes.subspan(static_cast<size_t>(start), static_cast<size_t>(size)))
        value = table[(value ^ byte) & 0xFF] ^ (value >> 8);
    return value;
}

std::array<uint8_t, 4> Crc32::UInt32ToBigEndianBytes(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

} // namespace Tovrel::Wave
