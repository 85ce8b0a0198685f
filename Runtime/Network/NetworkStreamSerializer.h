// Runtime/Network/NetworkStreamSerializer.h
#pragma once
// Reads or writes network state and call arguments over a bit stream, one direction a pass. When
// delta-compressed it carries the previous state of the stream and fills a new one: each value
// then travels as a changed bit, followed by the value only when it changed. The state buffers
// hold raw native-order entries back to back and never travel.
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class BitStream;
struct Quaternionf;
struct Vector3f;

class NetworkStreamSerializer {
public:
    NetworkStreamSerializer(BitStream* stream, bool isReading);
    // Delta-compressed when newState is set; the previous state may be empty.
    NetworkStreamSerializer(BitStream* stream, std::vector<uint8_t>* newState, const uint8_t* prevState,
                            uint32_t prevStateSize, bool isReading);

    void SerializeViewID(NetworkViewID& value);
    // Unchanged means closer to the previous entry than maxDelta.
    void SerializeFloat(float& value, float maxDelta);
    // One bit either way; with state buffers a changed value marks the pack as changed, and both
    // sides keep it as one byte.
    void SerializeBool(bool& value);
    // Unchanged means equal; 32 bits, most significant byte first.
    void SerializeInt(int32_t& value);
    // Unchanged means equal; 8 bits.
    void SerializeByte(uint8_t& value);
    // A block of a length both sides know: its bytes, 8 bits each; with state buffers one changed
    // bit covers the whole block, which is kept as its length and its bytes.
    void SerializeBytes(uint8_t* data, int32_t length);
    void SerializeVector3(Vector3f& value, float maxDelta);
    void SerializeQuaternion(Quaternionf& value, float maxDelta);

    // One fixed-size entry appended to the new state, growing it (zero-filled) only past its end.
    template <typename T>
    void WriteStateValue(const T& value) {
        AppendToNewState(&value, sizeof(T));
    }
    // The length as a 32-bit value, then the bytes.
    void WriteStateBlock(const uint8_t* bytes, const int32_t& length);
    // The next block of the previous state; block and length are left as they were when fewer than
    // four bytes remain. A negative length reads as an empty block; a block running past the end
    // comes back zero-filled and the position stops at the end.
    void ReadStateBlock(std::unique_ptr<uint8_t[]>& block, int32_t& length);

    bool HasChanges() const { return m_HasChanges; }
    bool IsReading() const { return m_IsReading; }
    bool ReadOk() const { return m_ReadOk; }
    uint32_t GetPrevStatePos() const { return m_PrevStatePos; }
    uint32_t GetNewStatePos() const { return m_NewStatePos; }

private:
    template <typename T, typename Read, typename Write, typename Unchanged>
    void SerializeValue(T& value, Read read, Write write, Unchanged unchanged);
    // The previous entry of this size, all zero past the previous state's end; the position
    // advances either way.
    template <typename T>
    T ReadPrevEntry() {
        T entry{};
        ReadPrevBytes(&entry, sizeof(T));
        return entry;
    }
    void ReadPrevBytes(void* entry, uint32_t size);
    void AppendToNewState(const void* bytes, uint32_t size);
    uint32_t PrevBytesLeft() const;

    BitStream* m_BitStream;
    uint32_t m_PrevStatePos = 0;
    const uint8_t* m_PrevState = nullptr;
    uint32_t m_PrevStateSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    uint32_t m_NewStatePos = 0;
    bool m_HasChanges = false;
    bool m_IsReading;
    bool m_ReadOk = true;
};

} // namespace Orvex
