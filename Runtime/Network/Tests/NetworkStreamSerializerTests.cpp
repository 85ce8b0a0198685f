/*
 * Pins the exact bits NetworkStreamSerializer puts on the wire and the state bytes it keeps beside
 * them. A writer compares values with a previous state, sends what changed and builds the next
 * state; a reader given the same previous state must arrive at the same values and the same next
 * state. Entries carry no tags and are found by position alone, so both sides have to serialize in
 * the same order. Without state buffers the values travel plain, with no changed bits. Expected
 * bit strings are split into literals field by field.
 */
#include "Runtime/Network/NetworkStreamSerializer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Math/Vector3.h"

#include "Platform/PeerNetwork/Tests/BitStreamText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A state entry for an ID is its raw memory. Tests below pass 12 as the size of such a state, so
// they depend on the ID's layout.
std::vector<uint8_t> StateOf(const NetworkViewID& id) {
    std::vector<uint8_t> state(sizeof(id));
    std::memcpy(state.data(), &id, sizeof(id));
    return state;
}

TEST(NetworkStreamSerializer, WithoutStateBuffersOnlyThePackedIDTravels) {
    BitStream stream;
    NetworkViewID id = NetworkViewID::MakeAllocatedID(300);
    NetworkStreamSerializer writer(&stream, false);
    writer.SerializeViewID(id);
    // 300 is 1 * 256 + 44. The low byte 44 (00101100) goes first and the upper six bits (000001)
    // follow, behind a two-bit prefix.
    EXPECT_EQ(BitStreamText(stream), "01" "00101100" "000001");
    // With no previous state to compare against, a write counts as a change, and neither state
    // position moves.
    EXPECT_TRUE(writer.HasChanges());
    EXPECT_EQ(writer.GetPrevStatePos(), 0u);
    EXPECT_EQ(writer.GetNewStatePos(), 0u);

    NetworkStreamSerializer reader(&stream, true);
    NetworkViewID back;
    reader.SerializeViewID(back);
    EXPECT_EQ(back, id);
    EXPECT_TRUE(reader.ReadOk());
}

TEST(NetworkStreamSerializer, ABooleanCostsOneBitAndOnlyAChangedOneMarksThePack) {
    struct Case {
        bool value;
        std::vector<uint8_t> previous;
        bool changes;
    };
    // The first case has no previous byte, and true then counts as a change. In the second, the
    // bit sent is 1 although nothing changed: for a boolean the bit is the value itself, not a
    // changed flag, and only HasChanges tells the two apart.
    for (const Case& c : {Case{true, {}, true}, Case{true, {1}, false}, Case{false, {1}, true}, Case{false, {0}, false}}) {
        BitStream stream;
        std::vector<uint8_t> next;
        bool value = c.value;
        NetworkStreamSerializer writer(&stream, &next, c.previous.data(), uint32_t(c.previous.size()), false);
        writer.SerializeBool(value);
        EXPECT_EQ(BitStreamText(stream), c.value ? "1" : "0");
        EXPECT_EQ(writer.HasChanges(), c.changes) << c.value;
        EXPECT_EQ(next, std::vector<uint8_t>{uint8_t(c.value)});

        std::vector<uint8_t> received;
        // Starting from the opposite value makes a read that leaves its target alone fail the
        // test.
        bool back = !c.value;
        NetworkStreamSerializer reader(&stream, &received, c.previous.data(), uint32_t(c.previous.size()), true);
        reader.SerializeBool(back);
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(received, next);
        EXPECT_TRUE(reader.ReadOk());
    }
    // Without state buffers every write counts; a read past the end keeps the value and fails.
    BitStream empty;
    bool kept = true;
    NetworkStreamSerializer reader(&empty, true);
    reader.SerializeBool(kept);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(reader.ReadOk());
    // False is written on purpose: it would equal a zeroed previous state, yet it must still count
    // as a change here.
    bool value = false;
    NetworkStreamSerializer writer(&empty, false);
    writer.SerializeBool(value);
    EXPECT_TRUE(writer.HasChanges());
}

TEST(NetworkStreamSerializer, AnUnchangedIDCostsOneBitAndRepeatsItsEntry) {
    NetworkViewID id = NetworkViewID::MakeSceneID(9);
    const std::vector<uint8_t> previous = StateOf(id);
    BitStream stream;
    std::vector<uint8_t> next;
    // The previous state holds this very ID, so a single 0 is sent. The entry is still copied into
    // the next state, which therefore stays complete and can serve as the previous state of a
    // later pack.
    NetworkStreamSerializer writer(&stream, &next, previous.data(), 12, false);
    writer.SerializeViewID(id);
    EXPECT_EQ(BitStreamText(stream), "0");
    EXPECT_EQ(next, previous);
    EXPECT_FALSE(writer.HasChanges());

    // An empty previous state holds the unassigned ID: any other one is sent.
    BitStream changed;
    std::vector<uint8_t> fresh;
    NetworkStreamSerializer first(&changed, &fresh, nullptr, 0, false);
    first.SerializeViewID(id);
    // The leading 1 is the changed bit. The packed ID follows it, with 9 as 00001001.
    EXPECT_EQ(BitStreamText(changed), "1" "00" "0000" "00001001" "00");
    EXPECT_TRUE(first.HasChanges());
    // The entry is the same whether the ID was sent or carried over.
    EXPECT_EQ(fresh, previous);
}

// With a previous state, a failed read gives the target the held entry instead of leaving its own
// value. Here the target starts as scene ID 1 and ends as allocated ID 77.
TEST(NetworkStreamSerializer, ReadingWithNoBitLeftKeepsThePreviousEntry) {
    const NetworkViewID held = NetworkViewID::MakeAllocatedID(77);
    const std::vector<uint8_t> previous = StateOf(held);
    BitStream empty;
    std::vector<uint8_t> next;
    NetworkStreamSerializer reader(&empty, &next, previous.data(), 12, true);
    NetworkViewID target = NetworkViewID::MakeSceneID(1);
    reader.SerializeViewID(target);
    EXPECT_FALSE(reader.ReadOk());
    EXPECT_EQ(target, held);
    EXPECT_EQ(next, previous);
    // The position advances over the entry even though the read failed, so entries after it would
    // still line up.
    EXPECT_EQ(reader.GetPrevStatePos(), 12u);

    // Once false it stays false, whatever later reads find.
    BitStream more;
    more.Write0();
    float value = 0.0f;
    reader.SerializeFloat(value, 0.1f);
    EXPECT_FALSE(reader.ReadOk());

    // A previous state shorter than the entry reads as all zero.
    const uint8_t tenBytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    BitStream zero;
    zero.Write0();
    // The single 0 bit says unchanged, so the ID has to come from the previous state. Ten bytes
    // can't fill a twelve-byte entry; none of them are used and the target becomes the unassigned
    // ID. The position still moves by the full 12, past the end of the data.
    NetworkStreamSerializer shortState(&zero, &next, tenBytes, 10, true);
    shortState.SerializeViewID(target);
    EXPECT_EQ(target, NetworkViewID());
    EXPECT_EQ(shortState.GetPrevStatePos(), 12u);
}

// The previous state holds x alone, so one vector covers both a component with an entry and
// components without one.
TEST(NetworkStreamSerializer, FloatsFollowTheChangedBitConvention) {
    const float held = 2.0f;
    std::vector<uint8_t> previous(4);
    std::memcpy(previous.data(), &held, 4);
    BitStream stream;
    std::vector<uint8_t> next;
    NetworkStreamSerializer writer(&stream, &next, previous.data(), 4, false);
    Vector3f v(2.05f, 3.0f, 0.0f);
    // x differs from its entry by 0.05, less than the 0.1 allowed, and costs a 0 bit. y has no
    // entry and 3.0 is sent after a 1 bit.
    writer.SerializeVector3(v, 0.1f);
    // x is within the delta and keeps the old entry; y and z are past the previous state's end.
    EXPECT_EQ(BitStreamText(stream).substr(0, 2), "01");
    float x;
    std::memcpy(&x, next.data(), 4);
    // The next state keeps 2.0, not 2.05, because 2.0 is what the reader has. Storing the unsent
    // value would let small steps add up without ever being sent.
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(next.size(), 12u);

    // The bit count is rounded up to whole bytes, so 35 bits would take 5. The reader must not
    // mind the padding bits at the end.
    BitStream wire(stream.GetData(), (stream.GetNumberOfBitsUsed() + 7) / 8);
    std::vector<uint8_t> readerState;
    NetworkStreamSerializer reader(&wire, &readerState, previous.data(), 4, true);
    Vector3f back;
    reader.SerializeVector3(back, 0.1f);
    EXPECT_TRUE(reader.ReadOk());
    // The reader ends with the held 2.0, not the writer's 2.05.
    EXPECT_EQ(back.x, 2.0f);
    EXPECT_EQ(back.y, 3.0f);
    EXPECT_EQ(readerState, next);
}

TEST(NetworkStreamSerializer, EntriesOverwriteInPlaceAndGrowOnlyPastTheEnd) {
    BitStream stream;
    // The 0xEE filler makes any byte written beyond the entry visible.
    std::vector<uint8_t> held(100, 0xEE);
    NetworkStreamSerializer inPlace(&stream, &held, nullptr, 0, false);
    inPlace.WriteStateValue(int32_t{0x01020304});
    EXPECT_EQ(held.size(), 100u);
    // State bytes lie in machine order, the low byte 0x04 first. On the wire an integer goes high
    // byte first, as the bit strings further down show.
    EXPECT_EQ(held[0], 0x04);
    EXPECT_EQ(held[4], 0xEE);

    std::vector<uint8_t> fresh;
    NetworkStreamSerializer appending(&stream, &fresh, nullptr, 0, false);
    appending.WriteStateValue(char{'x'});
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    const int32_t length = 5;
    // A block entry is a four-byte length and then its bytes, with no alignment padding: 1 + 4 + 5
    // gives the 10 bytes checked below.
    appending.WriteStateBlock(five, length);
    EXPECT_EQ(fresh, (std::vector<uint8_t>{'x', 5, 0, 0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(appending.GetNewStatePos(), 10u);

    std::vector<uint8_t> six(6, 0);
    NetworkStreamSerializer growing(&stream, &six, nullptr, 0, false);
    growing.WriteStateBlock(five, length);
    // The entry starts at 0 and needs 4 + 5 = 9 bytes. The six existing bytes are overwritten and
    // only three are added.
    EXPECT_EQ(six.size(), 9u);
}

// An integer, a byte and a three-byte block, written against a previous state and read back
// against the same one.
struct MixedValues {
    int32_t number;
    uint8_t byte;
    uint8_t block[3];
};

// Builds the expected state by hand, 4 + 1 + (4 + 3) = 12 bytes. The order must match
// SerializeMixed, or the values would be compared with the wrong entries.
std::vector<uint8_t> MixedState(const MixedValues& values) {
    BitStream unused;
    std::vector<uint8_t> state;
    NetworkStreamSerializer writer(&unused, &state, nullptr, 0, false);
    writer.WriteStateValue(values.number);
    writer.WriteStateValue(values.byte);
    writer.WriteStateBlock(values.block, 3);
    return state;
}

// One function serves both directions, chosen by the flag given to the serializer's constructor,
// so writer and reader can't drift apart in order.
void SerializeMixed(NetworkStreamSerializer& serializer, MixedValues& values) {
    serializer.SerializeInt(values.number);
    serializer.SerializeByte(values.byte);
    serializer.SerializeBytes(values.block, 3);
}

TEST(NetworkStreamSerializer, IntegersBytesAndBlocksTravelWholeOrAsOneUnchangedBit) {
    const MixedValues held{-2, 0x41, {7, 8, 9}};
    const std::vector<uint8_t> previous = MixedState(held);
    struct Case {
        MixedValues sent;
        const char* bits;
        bool changes;
    };
    // The second case sends a 1 and 32 bits for the integer, then a 0 for each of the others. In
    // the third only the last byte of the block differs, yet all three bytes travel. No length is
    // sent, so both ends must already agree on it.
    const Case cases[] = {
        {held, "000", false},
        {{0x01020304, 0x41, {7, 8, 9}}, "1" "00000001000000100000001100000100" "00", true},
        {{-2, 0x42, {7, 8, 10}}, "0" "1" "01000010" "1" "000001110000100000001010", true},
    };
    for (const Case& c : cases) {
        BitStream stream;
        std::vector<uint8_t> sentState;
        MixedValues sent = c.sent;
        NetworkStreamSerializer writer(&stream, &sentState, previous.data(), uint32_t(previous.size()), false);
        SerializeMixed(writer, sent);
        EXPECT_EQ(BitStreamText(stream), c.bits);
        EXPECT_EQ(writer.HasChanges(), c.changes);
        // The next state holds all three entries, including those that cost only a 0 bit.
        EXPECT_EQ(sentState, MixedState(c.sent));

        std::vector<uint8_t> receivedState;
        // Zeroed targets prove that unchanged values come out of the previous state. In the first
        // case the wire holds three 0 bits and nothing else.
        MixedValues back{0, 0, {0, 0, 0}};
        NetworkStreamSerializer reader(&stream, &receivedState, previous.data(), uint32_t(previous.size()), true);
        SerializeMixed(reader, back);
        EXPECT_TRUE(reader.ReadOk()) << c.bits;
        EXPECT_EQ(receivedState, sentState) << c.bits;
        EXPECT_EQ(back.number, c.sent.number);
        EXPECT_EQ(back.byte, c.sent.byte);
        EXPECT_EQ(std::memcmp(back.block, c.sent.block, 3), 0) << c.bits;
    }
}

TEST(NetworkStreamSerializer, WithoutStateBuffersIntegersBytesAndBlocksAreTheirBitsAlone) {
    BitStream stream;
    MixedValues sent{0x01020304, 0xA5, {1, 2, 0xFF}};
    NetworkStreamSerializer writer(&stream, false);
    SerializeMixed(writer, sent);
    // 32 + 8 + 24 = 64 bits, with no changed bits in between.
    EXPECT_EQ(BitStreamText(stream), "00000001000000100000001100000100" "10100101" "000000010000001011111111");
    EXPECT_TRUE(writer.HasChanges());

    MixedValues back{0, 0, {0, 0, 0}};
    NetworkStreamSerializer reader(&stream, true);
    SerializeMixed(reader, back);
    EXPECT_TRUE(reader.ReadOk());
    EXPECT_EQ(back.number, sent.number);
    EXPECT_EQ(back.byte, sent.byte);
    EXPECT_EQ(back.block[2], 0xFF);
    // Past the end each read fails and keeps its target.
    MixedValues kept{5, 6, {7, 7, 7}};
    // The read position belongs to the stream, so this new serializer starts where the last one
    // stopped, at the end.
    NetworkStreamSerializer past(&stream, true);
    SerializeMixed(past, back);
    SerializeMixed(past, kept);
    EXPECT_FALSE(past.ReadOk());
    EXPECT_EQ(kept.number, 5);
    EXPECT_EQ(kept.block[0], 7);
}

TEST(NetworkStreamSerializer, ABlockCutShortOnTheWireKeepsThePreviousBytes) {
    const MixedValues held{1, 2, {7, 8, 9}};
    const std::vector<uint8_t> previous = MixedState(held);
    BitStream stream;
    // Two 0 bits mark the integer and the byte as unchanged. The 1 announces a changed block, but
    // only 8 of its 24 bits follow.
    stream.Write0();
    stream.Write0();
    stream.Write1();
    stream.WriteUInt8(0xFF);
    std::vector<uint8_t> next;
    MixedValues back{0, 0, {0, 0, 0}};
    NetworkStreamSerializer reader(&stream, &next, previous.data(), uint32_t(previous.size()), true);
    SerializeMixed(reader, back);
    EXPECT_FALSE(reader.ReadOk());
    // The block is taken whole or not at all: the 0xFF that did arrive must not show up in the
    // target or in the next state.
    EXPECT_EQ(std::memcmp(back.block, held.block, 3), 0);
    EXPECT_EQ(next, previous);
}

// The length is given apart from the bytes so that a test can make the two disagree.
std::vector<uint8_t> BlockState(int32_t length, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> state(4 + bytes.size());
    std::memcpy(state.data(), &length, 4);
    std::copy(bytes.begin(), bytes.end(), state.begin() + 4);
    return state;
}

TEST(NetworkStreamSerializer, PreviousBlocksAreReadWithinTheirState) {
    BitStream stream;
    std::vector<uint8_t> next;
    // The first state is read in full, 4 + 3 = 7 bytes. The second is too short for the four-byte
    // length itself, so there is no block, the length keeps its -1 and the position stays at 0. In
    // the third, 4 + 6 passes the six bytes present, and even the 7 and 8 that are there give way
    // to zeros.
    const struct {
        std::vector<uint8_t> state;
        bool read;
        int32_t length;
        std::vector<uint8_t> bytes;
        uint32_t position;
    } cases[] = {
        {BlockState(3, {7, 8, 9}), true, 3, {7, 8, 9}, 7},
        {{1, 2, 3}, false, -1, {}, 0},
        // Running past the end: zero-filled, the position stops at the end.
        {BlockState(6, {7, 8}), true, 6, {0, 0, 0, 0, 0, 0}, 6},
        // A negative length is an empty block, not a negative allocation or a wrapped position.
        {BlockState(-8, {7, 8, 9, 10}), true, 0, {}, 4},
    };
    for (const auto& c : cases) {
        NetworkStreamSerializer reader(&stream, &next, c.state.data(), static_cast<uint32_t>(c.state.size()), true);
        std::unique_ptr<uint8_t[]> block;
        int32_t length = -1;
        reader.ReadStateBlock(block, length);
        // An empty block still gives a non-null pointer, which tells it apart from a block that
        // couldn't be read.
        EXPECT_EQ(block != nullptr, c.read);
        EXPECT_EQ(length, c.length);
        if (block) {
            EXPECT_EQ(std::vector<uint8_t>(block.get(), block.get() + length), c.bytes);
        }
        EXPECT_EQ(reader.GetPrevStatePos(), c.position);
    }
}

} // namespace
} // namespace Orvex
