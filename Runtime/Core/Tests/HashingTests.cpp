/*
 * Pins the Murmur hashes and the name hash to known values, so a change that alters any of these
 * results fails here. Table-driven cases cover the reference values; further tests vary one
 * property at a time: high bytes, length and the buffer's alignment. The name hash takes a
 * null-terminated string, while the Murmur functions take a pointer, a byte count and a seed.
 */
#include "Runtime/Core/Utilities/Hashing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Expected values worked out with a separate script of the published algorithms.

TEST(MurmurHash2, MatchesReferenceValues) {
    struct Case {
        const char* text;
        uint32_t seed;
        uint32_t expected;
    };
    // The short texts run from 0 to 5 bytes, so the four-byte blocks are met with tails of none,
    // one, two and three bytes; strlen leaves out the terminator.
    const Case cases[] = {
        {"", 0, 0x00000000},
        {"", 0x9747b28c, 0xE37C4F59},
        {"a", 0, 0x0803888B},
        {"ab", 0, 0x618515AF},
        {"abc", 0, 0x11589F67},
        {"abcd", 0, 0x5C193C47},
        {"abcde", 0, 0x3254454D},
        {"abcd", 0x9747b28c, 0xBFD2BF11},
        {"hello world", 0, 0x9DFC8997},
        {"hello world", 0x9747b28c, 0xD9DCF393},
        {"The quick brown fox jumps over the lazy dog", 0, 0x53E1B5E5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeMurmurHash2(c.text, std::strlen(c.text), c.seed), c.expected) << c.text;
}

TEST(MurmurHash64, MatchesReferenceValues) {
    struct Case {
        const char* text;
        uint64_t seed;
        uint64_t expected;
    };
    // Seven bytes are all tail, eight are one whole block, and eleven are a block with three left
    // over.
    const Case cases[] = {
        {"", 0, 0x0000000000000000},
        {"", 0x1234567890abcdef, 0xEB8F71BA4FD01D8D},
        {"a", 0, 0x071717D2D36B6B11},
        {"abcdefg", 0, 0x241AA52B0A62005D},
        {"abcdefgh", 0, 0xAFDB0257FF41AA98},
        {"hello world", 0, 0xD3BA2368A832AFCE},
        {"hello world", 0x1234567890abcdef, 0xF7862D9EDD242EE4},
        {"The quick brown fox jumps over the lazy dog", 0, 0x5589CA33042A861B},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeMurmurHash64(c.text, std::strlen(c.text), c.seed), c.expected) << c.text;
}

// Bytes above 0x7F must not be sign-extended into the neighbouring bytes.
TEST(MurmurHashes, ReadHighBytesAsUnsigned) {
    // Three bytes are fewer than one four-byte block and seven fewer than one eight-byte block, so
    // both inputs go through the tail code alone.
    const unsigned char three[] = {0xFF, 0x80, 0x01};
    const unsigned char seven[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ComputeMurmurHash2(three, sizeof(three), 0), 0x4BA5F8E6u);
    EXPECT_EQ(ComputeMurmurHash64(seven, sizeof(seven), 0), 0x27F9346D84B0966Eull);
}

// All four inputs are zero bytes, so nothing but the length can tell their hashes apart.
TEST(MurmurHashes, MixInTheLength) {
    const char zeros[4] = {};
    uint32_t hashes32[4];
    uint64_t hashes64[4];
    for (size_t length = 1; length <= 4; ++length) {
        hashes32[length - 1] = ComputeMurmurHash2(zeros, length, 0);
        hashes64[length - 1] = ComputeMurmurHash64(zeros, length, 0);
    }
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = i + 1; j < 4; ++j) {
            EXPECT_NE(hashes32[i], hashes32[j]) << i << " " << j;
            EXPECT_NE(hashes64[i], hashes64[j]) << i << " " << j;
        }
    }
}

// Buffers inside larger records start at any address.
TEST(MurmurHashes, DoNotDependOnAlignment) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    char storage[64] = {};
    // Of seven addresses in a row at most one is a multiple of eight, so misaligned reads occur
    // wherever storage itself lies. The last copy ends at 7 + 43 = 50, within the 64 bytes.
    for (size_t offset = 1; offset < 8; ++offset) {
        std::memcpy(storage + offset, text.data(), text.size());
        EXPECT_EQ(ComputeMurmurHash2(storage + offset, text.size(), 0), 0x53E1B5E5u) << offset;
        EXPECT_EQ(ComputeMurmurHash64(storage + offset, text.size(), 0), 0x5589CA33042A861Bull) << offset;
    }
}

TEST(NameHash, IsCrc32WithTopFourBitsCleared) {
    struct Case {
        const char* name;
        uint32_t expected;
    };
    const Case cases[] = {
        {"", 0x00000000},
        {"123456789", 0x0BF43926}, // CRC-32 0xCBF43926
        {"a", 0x08B7BE43},         // CRC-32 0xE8B7BE43
        {"_MainTex", 0x0D6A83C9},  // CRC-32 0x6D6A83C9
        {"orvex_MatrixV", 0x015A906F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeNameHash(c.name), c.expected) << c.name;
}

} // namespace
} // namespace Orvex
