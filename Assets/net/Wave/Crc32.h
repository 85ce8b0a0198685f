// Assets/net/Wave/Crc32.h
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Tovrel::Wave {

// The reflected CRC-32 of IEEE 802.3 and zlib, as an incremental hash and as one-call helpers.
class Crc32 {
public:
    using Table = std::array<uint32_t, 256>;
    static constexpr uint32_t DefaultPolynomial = 0xEDB88320u;
    static constexpr uint32_t DefaultSeed = 0xFFFFFFFFu;

    Crc32() : Crc32(DefaultPolynomial, DefaultSeed) {}
    Crc32(uint32_t polynomial, uint32_t seed);

    void Initialize() { hash = seed; }
    void HashCore(std::span<const uint8_t> bytes, int32_t start, int32_t length);
    // The complemented running value, most significant byte first.
    std::array<uint8_t, 4> HashFinal() const;
    static int32_t get_HashSize() { return 32; }

    static uint32_t Compute(std::span<const uint8_t> bytes);
    static uint32_t Compute(uint32_t seed, std::span<const uint8_t> bytes);
    static uint32_t Compute(uint32_t polynomial, uint32_t seed, std::span<const uint8_t> bytes);
    // The default polynomial's table is built once and shared.
    static std::shared_ptr<const Table> InitializeTable(uint32_t polynomial);
    // The running value after folding `size` bytes from `start` into `seed`; a range outside the
    // bytes is the managed argument error.
    static uint32_t CalculateHash(const Table& table, uint32_t seed, std::span<const uint8_t> bytes, int32_t start,
                                  int32_t size);
    static std::array<uint8_t, 4> UInt32ToBigEndianBytes(uint32_t value);

private:
    uint32_t hash;
    uint32_t seed;
    std::shared_ptr<const Table> table;
};

} // namespace Tovrel::Wave
