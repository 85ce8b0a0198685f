/*
 * Checks the text form of identifiers against fixed byte patterns, and checks that newly created
 * ones carry valid marker bits and differ.
 */
#include "Runtime/Core/Utilities/UUID.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

TEST(UUID, TextReadsTheBytesAsLittleEndianWords) {
    struct Case {
        uint8_t bytes[kUUIDByteCount];
        const char* text;
    };
    // Each group of four bytes is printed last byte first: 12 34 56 78 at the end reads 78563412.
    const Case cases[] = {
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
         "03020100070605040b0a09080f0e0d0c"},
        {{0xFF, 0, 0, 0, 0, 0, 0, 0xAB, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78},
         "000000ff"
         "ab000000"
         "00000000"
         "78563412"},
        {{}, "00000000000000000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UUIDToString(c.bytes), c.text);
}

// The system generator marks its identifiers with the standard variant and a random or time-based
// version; two calls never agree.
TEST(UUID, CreatedIdentifiersAreStandardAndDistinct) {
    uint8_t first[kUUIDByteCount];
    uint8_t second[kUUIDByteCount];
    CreateUUID(first);
    CreateUUID(second);
    for (const uint8_t* id : {first, second}) {
        // The version is the high half of byte 6, and the variant is the top two bits of byte 8,
        // which must be binary 10, so that byte lies between 0x80 and 0xBF.
        const int version = id[6] >> 4;
        EXPECT_TRUE(version == 1 || version == 4) << version;
        EXPECT_EQ(id[8] & 0xC0, 0x80);
    }
    EXPECT_NE(std::memcmp(first, second, kUUIDByteCount), 0);
}

} // namespace
} // namespace Orvex
