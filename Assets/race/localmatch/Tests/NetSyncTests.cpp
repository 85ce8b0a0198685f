// The state sync's streams, pipe and car records: byte layouts worked out by hand, the buffer's
// growth, reads checked against what is left, and the car sync of a kit scene taking only newer
// ticks and whole records.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/localmatch/LocalMatchScripts.h"
#include "Assets/race/localmatch/NetCarSync.h"
#include "Assets/race/localmatch/NetDataPipe.h"
#include "Assets/race/localmatch/NetReadBitStream.h"
#include "Assets/race/localmatch/NetService.h"
#include "Assets/race/localmatch/NetWriteBitStream.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

// Two digits a byte and a space before every fourth byte but the first, so byte 4 starts at
// character 9. The count must not exceed the vector's size, as the index is not checked.
std::string Hex(const std::vector<uint8_t>& bytes, int32_t count) {
    std::string text;
    char byte[3];
    for (int32_t at = 0; at < count; ++at) {
        if (at > 0 && at % 4 == 0)
            text += ' ';
        std::snprintf(byte, sizeof byte, "%02x", bytes[size_t(at)]);
        text += byte;
    }
    return text;
}

// The rotation is the identity in every state, so x alone tells one state from another.
NetDataPipe::State StateAt(float x) {
    return {Vector3(x, 0, 0), Quaternion(0, 0, 0, 1)};
}

TEST(NetBitStreams, ACarRecordIsTwentyEightBytesOfItsPositionAndRotation) {
    NetWriteBitStream stream;
    Vector3 position(1.5f, -2.0f, 0.25f);
    Quaternion rotation(0, 0, 0, 1);
    stream.Serialize(position);
    stream.Serialize(rotation);
    ASSERT_EQ(stream.size(), 28);
    // Each float is stored low byte first: 1.5f is 0x3fc00000 and appears as 0000c03f. Three
    // floats of position and four of rotation, w last, make 12 + 16 = 28 bytes.
    EXPECT_EQ(Hex(stream.bytes(), stream.size()),
              "0000c03f 000000c0 0000803e 00000000 00000000 00000000 0000803f");
    stream.Reset();
    EXPECT_EQ(stream.size(), 0);
    // The vector is the whole buffer, not the record; only size() tells how many of its bytes were
    // written.
    EXPECT_EQ(stream.bytes().size(), NetWriteBitStream::kInitialSize);

    NetReadBitStream reader;
    NetWriteBitStream again;
    again.Serialize(position);
    again.Serialize(rotation);
    // Only the written bytes are copied. With the rest of the buffer included, the reader would
    // not be at its end after the rotation.
    const std::vector<uint8_t> record(again.bytes().begin(), again.bytes().begin() + again.size());
    reader.Assign(record, 0);
    Vector3 readPosition(0, 0, 0);
    Quaternion readRotation(0, 0, 0, 0);
    reader.Serialize(readPosition);
    reader.Serialize(readRotation);
    EXPECT_EQ(readPosition.y, -2.0f);
    EXPECT_EQ(readRotation.w, 1.0f);
    // Reading exactly to the end is no failure: the end and the failed mark are separate answers.
    EXPECT_TRUE(reader.isEof());
    EXPECT_FALSE(reader.failed());
}

TEST(NetBitStreams, SixteenQuaternionsFillTheBufferAndTheNextDoublesItKeepingTheBytes) {
    NetWriteBitStream stream;
    for (int32_t at = 0; at < 16; ++at) {
        Quaternion value(float(at), 0, 0, 1);
        stream.Serialize(value);
    }
    // 16 values of 16 bytes fill the 256 exactly, and a full buffer does not grow yet; the next
    // value needs 272, which doubles it to 512.
    EXPECT_EQ(stream.size(), 256);
    EXPECT_EQ(stream.bytes().size(), 256u);
    Quaternion last(16, 0, 0, 1);
    stream.Serialize(last);
    EXPECT_EQ(stream.size(), 272);
    EXPECT_EQ(stream.bytes().size(), 512u);
    // The fifteenth value's x, 15.0f, where it was written.
    EXPECT_EQ(Hex(stream.bytes(), 256).substr(15 * 36, 8), "00007041");
}

TEST(NetBitStreams, AReadPastTheEndLeavesTheValueAndMarksTheStream) {
    // The first four bytes are 1.0f, 0x3f800000 low byte first; the two left over are too few for
    // the int32_t read next.
    const std::vector<uint8_t> bytes = {0, 0, 0x80, 0x3f, 1, 2};
    NetReadBitStream reader;
    reader.Assign(bytes, 0);
    float first = 0.0f;
    reader.Serialize(first);
    EXPECT_EQ(first, 1.0f);
    EXPECT_FALSE(reader.isEof());
    int32_t second = 7;
    reader.Serialize(second);
    EXPECT_EQ(second, 7);
    EXPECT_TRUE(reader.failed());
    NetReadBitStream unassigned;
    EXPECT_TRUE(unassigned.isEof());
    unassigned.Serialize(first);
    EXPECT_TRUE(unassigned.failed());
    NetReadBitStream beyond;
    // The start lies past the six bytes, so what is left must count as nothing; the read fails as
    // it does on an unassigned stream.
    beyond.Assign(bytes, 10);
    beyond.Serialize(first);
    EXPECT_TRUE(beyond.failed());
}

TEST(NetDataPipeTest, AFullRingKeepsTheFourNewestAndAnEmptyOneLeavesTheVariable) {
    NetDataPipe pipe;
    NetDataPipe::State state = StateAt(-1);
    EXPECT_FALSE(pipe.GetState(state));
    EXPECT_EQ(state.pos.x, -1.0f);
    for (int32_t put = 0; put < 8; ++put)
        pipe.PutState(StateAt(float(put)));
    // The eighth put fills the ring and cuts it to the newest four, 4 to 7, which come out oldest
    // first; each GetState removes the one it returns.
    EXPECT_EQ(pipe.GetNumStates(), 4);
    for (float expected : {4.0f, 5.0f, 6.0f, 7.0f}) {
        ASSERT_TRUE(pipe.GetState(state));
        EXPECT_EQ(state.pos.x, expected);
    }
    EXPECT_EQ(pipe.GetNumStates(), 0);
    for (int32_t put = 0; put < 7; ++put)
        pipe.PutState(StateAt(float(put)));
    // Seven states, one short of full, are all kept.
    EXPECT_EQ(pipe.GetNumStates(), 7);
}

// The scene's environment and the scripts come with the discovery's tests of the same program.

class CarSyncTest : public testing::Test {
protected:
    CarSyncTest() {
        m_Car = reinterpret_cast<NetCarSync*>(m_Scene.AddObject("Car", {"NetCarSync"}));
        m_Scene.RunFrame();
    }
    // One record of the car at that x, as the peer's stream holds it.
    static std::vector<uint8_t> RecordAt(float x, size_t keep = 28) {
        NetWriteBitStream stream;
        Vector3 position(x, 1, 2);
        Quaternion rotation(0, 0, 0, 1);
        stream.Serialize(position);
        stream.Serialize(rotation);
        return std::vector<uint8_t>(stream.bytes().begin(), stream.bytes().begin() + std::ptrdiff_t(keep));
    }
    // The kind of stream decides the direction: a read stream, as here, takes a state in, while a
    // write stream has the car write its own.
    void Receive(const std::vector<uint8_t>& record, int32_t tick) {
        NetReadBitStream stream;
        stream.Assign(record, 0);
        NetMessageInfo info;
        info.timestamp = tick;
        m_Car->OnSerializeNetworkData(stream, info);
    }
    // A frame with one fixed step.
    void Step() {
        m_Scene.RunFrame();
        Orvex::GetFixedBehaviourManager()->Update();
    }
    float CarX() const { return OrvexEngine::ScriptBehaviour(m_Car).transform().position().x; }

    KitScene m_Scene{kLocalMatchAssemblyName, ""};
    NetCarSync* m_Car = nullptr;
};

TEST_F(CarSyncTest, OnlyTicksAboveTheLastAreTakenAcrossTheWrapToo) {
    // The last tick starts at 0, so a record of tick 0 is not newer and is dropped.
    Receive(RecordAt(1), 0);
    EXPECT_EQ(m_Car->Pipe().GetNumStates(), 0);
    Receive(RecordAt(1), 5);
    Receive(RecordAt(2), 5);
    Receive(RecordAt(3), 4);
    EXPECT_EQ(m_Car->Pipe().GetNumStates(), 1);
    m_Car->_lastRemoteTick = INT32_MAX;
    // INT32_MIN follows INT32_MAX by one when the tick wraps, although a plain comparison would
    // call it far older.
    Receive(RecordAt(4), INT32_MIN);
    EXPECT_EQ(m_Car->Pipe().GetNumStates(), 2);
    EXPECT_EQ(m_Car->_lastRemoteTick, INT32_MIN);
}

TEST_F(CarSyncTest, ARecordCutShortPutsNothingIntoThePipe) {
    Receive(RecordAt(1, 20), 1);
    EXPECT_EQ(m_Car->Pipe().GetNumStates(), 0);
    // The tick stays at 0 as well, so a whole record of tick 1 could still be taken afterwards.
    EXPECT_EQ(m_Car->_lastRemoteTick, 0);
}

TEST_F(CarSyncTest, ARemoteCarTakesOneStateAStepAndTheDrivingDeviceNone) {
    Receive(RecordAt(3), 1);
    Receive(RecordAt(4), 2);
    Step();
    EXPECT_EQ(CarX(), 3.0f);
    Step();
    EXPECT_EQ(CarX(), 4.0f);
    // The pipe is empty by now, and the car stays where the last state put it.
    Step();
    EXPECT_EQ(CarX(), 4.0f);
    m_Car->SetLocalPlayerFlag(true);
    Receive(RecordAt(9), 3);
    Step();
    Step();
    EXPECT_EQ(CarX(), 4.0f);
    // The driving device still files the received state but does not apply it, so it waits in the
    // pipe after two steps.
    EXPECT_EQ(m_Car->Pipe().GetNumStates(), 1);
}

TEST_F(CarSyncTest, WithoutASessionTheCarIsTheDevicesOwnAndItsRecordIsWrittenFromItsTransform) {
    EXPECT_EQ(NetService::localNetworkEntities(), std::vector<NetScriptBehaviour*>{m_Car});
    OrvexEngine::ScriptBehaviour(m_Car).transform().position(Vector3(1.5f, -2.0f, 0.25f));
    NetWriteBitStream stream;
    NetMessageInfo info;
    m_Car->OnSerializeNetworkData(stream, info);
    // The first 26 characters are the position: three groups of eight digits and the two spaces
    // between them.
    EXPECT_EQ(Hex(stream.bytes(), stream.size()).substr(0, 26), "0000c03f 000000c0 0000803e");
    // Disabling the script takes the car out of the session's list at once, with no frame in
    // between.
    OrvexEngine::ScriptBehaviour(m_Car).enabled(false);
    EXPECT_TRUE(NetService::localNetworkEntities().empty());
}

} // namespace
} // namespace Game
