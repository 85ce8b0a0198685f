/*
 * Pins down the bit layout of the stream by comparing written bits with hand-made strings, then
 * reading values back, and checks that failed reads change nothing.
 */
#include "Platform/PeerNetwork/BitStream.h"

#include "Platform/PeerNetwork/Tests/BitStreamText.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// 300 is 0x012C: the low byte 0x2C goes first as eight bits, then the remaining six bits hold 1 as
// 000001.
TEST(BitStream, FieldsTakeLowBytesFirstAndRightAlignTheLastOne) {
    BitStream stream;
    stream.Write1();
    const uint32_t id = 300;
    stream.WriteBits(&id, 14);
    const uint8_t three = 3;
    stream.WriteBits(&three, 2);
    EXPECT_EQ(BitStreamText(stream), "1" "00101100" "000001" "11");

    bool bit = false;
    ASSERT_TRUE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);
    uint32_t back = 0xFFFFFFFF;
    ASSERT_TRUE(stream.ReadBits(&back, 14));
    // Fourteen bits fill only two bytes of the target, so the upper half still holds its old ones
    // and is masked off.
    EXPECT_EQ(back & 0xFFFF, 300u);
}

TEST(BitStream, WholeNumbersGoMostSignificantByteFirst) {
    BitStream stream;
    stream.Write0();
    stream.WriteUInt32(0x01020304);
    stream.WriteFloat(1.0f);
    EXPECT_EQ(BitStreamText(stream).substr(0, 33), "0" "00000001" "00000010" "00000011" "00000100");
    EXPECT_EQ(BitStreamText(stream).substr(33), "00111111" "10000000" "00000000" "00000000");

    // One bit plus two 32-bit values make 65 bits, which need nine bytes.
    BitStream reader(stream.GetData(), 9);
    bool bit;
    reader.ReadBit(bit);
    uint32_t value = 0;
    ASSERT_TRUE(reader.ReadUInt32(value));
    EXPECT_EQ(value, 0x01020304u);
    float f = 0;
    ASSERT_TRUE(reader.ReadFloat(f));
    EXPECT_EQ(f, 1.0f);
}

TEST(BitStream, ReadsPastTheWrittenBitsFailAndLeaveTheTarget) {
    BitStream stream;
    const uint16_t field = 0x7FFF;
    stream.WriteBits(&field, 15);
    uint16_t target = 0xABCD;
    EXPECT_FALSE(stream.ReadBits(&target, 16));
    EXPECT_EQ(target, 0xABCD);
    uint32_t word = 7;
    EXPECT_FALSE(stream.ReadUInt32(word));
    EXPECT_EQ(word, 7u);
    // The failed reads consumed nothing, so the 15-bit read below still starts at the first bit.
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    ASSERT_TRUE(stream.ReadBits(&target, 15));
    EXPECT_EQ(target, 0x7FFF);
    bool bit = true;
    EXPECT_FALSE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);
}

} // namespace
} // namespace Orvex
