/*
 * Pins the wire format of network view IDs bit by bit and byte by byte. An ID is written to a bit
 * stream, the bits are compared with literals and the ID is read back. Further tests feed
 * announced but unsupported, truncated and oversized forms, and check the text form and equality.
 * The expected bits are the protocol itself, so peers built with another layout could not read
 * them.
 */
#include "Runtime/Network/NetworkViewID.h"

#include "Platform/PeerNetwork/BitStream.h"

#include "Platform/PeerNetwork/Tests/BitStreamText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

NetworkViewID Scene(uint32_t prefix, uint32_t id) {
    NetworkViewID view = NetworkViewID::MakeSceneID(id);
    view.SetLevelPrefix(prefix);
    return view;
}

// The short form takes 16 bits: a 0, the type bit, then a 4-bit prefix and 10-bit number for scene
// IDs or a 14-bit number for allocated ones. Numbers go low byte first: 300 is 0x12C, so 00101100
// comes before 000001.
TEST(NetworkViewID, CompactFormsAndTheirRoundTrip) {
    const struct {
        NetworkViewID id;
        const char* bits;
    } cases[] = {
        {Scene(0, 5), "00" "0000" "00000101" "00"},
        {NetworkViewID::MakeAllocatedID(300), "01" "00101100" "000001"},
        {NetworkViewID::MakeAllocatedID(16383), "01" "11111111" "111111"},
        {Scene(3, 1023), "00" "0011" "11111111" "11"},
    };
    for (const auto& c : cases) {
        BitStream stream;
        EXPECT_TRUE(c.id.Write(stream));
        EXPECT_EQ(BitStreamText(stream), c.bits);
        NetworkViewID back = Scene(9, 9);
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, c.id);
    }
    // Each of the first three is one past a short-form limit: number 1023, prefix 15, number
    // 16383.
    const NetworkViewID longer[] = {Scene(3, 1024), Scene(16, 5), NetworkViewID::MakeAllocatedID(16384),
                                    NetworkViewID::MakeAllocatedID((1u << 29) - 1)};
    for (const NetworkViewID& id : longer) {
        BitStream stream;
        id.Write(stream);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u);
        NetworkViewID back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_EQ(back, id);
    }
    // An ID that fits neither form must leave the stream untouched.
    for (const NetworkViewID& tooLarge : {NetworkViewID::MakeAllocatedID(1u << 29), Scene(0, 16384)}) {
        BitStream none;
        EXPECT_FALSE(tooLarge.Write(none));
        EXPECT_EQ(none.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewID, CompactFormsAsBytes) {
    const struct {
        NetworkViewID id;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {Scene(0, 5), {0x00, 0x14}},
        {NetworkViewID::MakeAllocatedID(300), {0x4B, 0x01}},
        {NetworkViewID::MakeAllocatedID(16384), {0xA0, 0x08, 0x00, 0x00}},
        {Scene(3, 1024), {0x80, 0x60, 0x00, 0x04}},
    };
    for (const auto& c : cases) {
        BitStream stream;
        ASSERT_TRUE(c.id.Write(stream));
        EXPECT_EQ(std::vector<uint8_t>(stream.GetData(), stream.GetData() + c.bytes.size()), c.bytes);
    }
}

TEST(NetworkViewID, TheUnwrittenWideFormFailsToRead) {
    BitStream stream;
    const uint32_t wide = 0xC0000000u; // 1, 1, then zeros: the 64-bit form announced
    stream.WriteUInt32(wide);
    stream.WriteUInt32(0);
    // Starts as an assigned ID, so the check below shows that a failed read resets it.
    NetworkViewID id = Scene(1, 2);
    EXPECT_FALSE(id.Read(stream));
    EXPECT_EQ(id, NetworkViewID());
}

TEST(NetworkViewID, ShortStreamsFailAndLeaveTheUnassignedID) {
    BitStream stream;
    const uint16_t bits = 0x7FFF;
    // One bit less than the shortest form.
    stream.WriteBits(&bits, 15);
    NetworkViewID id = Scene(1, 2);
    EXPECT_FALSE(id.Read(stream));
    EXPECT_EQ(id, NetworkViewID());

    // A long form announced with only 16 bits behind it.
    BitStream cut;
    Scene(3, 1024).Write(cut);
    BitStream half(cut.GetData(), 2);
    EXPECT_FALSE(id.Read(half));
}

TEST(NetworkViewID, TextFormsAndEquality) {
    EXPECT_EQ(Scene(7, 12).ToString(), "SceneID: 12 Level Prefix: 7");
    EXPECT_EQ(NetworkViewID::MakeAllocatedID(12).ToString(), "AllocatedID: 12");
    EXPECT_NE(Scene(1, 12), Scene(2, 12));
    EXPECT_NE(Scene(0, 12), NetworkViewID::MakeAllocatedID(12));
}

} // namespace
} // namespace Orvex
