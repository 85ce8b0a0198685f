// Runtime/Network/NetworkStreamSerializer.cpp
#include "Runtime/Network/NetworkStreamSerializer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cmath>
#include <cstring>

namespace Orvex {

NetworkStreamSerializer::NetworkStreamSerializer(BitStream* stream, bool isReading)
    : m_BitStream(stream), m_IsReading(isReading) {}

// The buffers are kept as pointers, so they must outlive the serializer. The two states need
// separate memory: growing the new one may move it while the previous one is still being read.
NetworkStreamSerializer::NetworkStreamSerializer(BitStream* stream, std::vector<uint8_t>* newState,
                                                 const uint8_t* prevState, uint32_t prevStateSize, bool isReading)
    : m_BitStream(stream), m_PrevState(prevState), m_PrevStateSize(prevStateSize), m_NewState(newState),
      m_IsReading(isReading) {}

// The position may lie past the end, because a read that comes up short still advances it. With
// size 6 and position 8 the plain difference would wrap to a huge unsigned number; the test gives
// 0.
uint32_t NetworkStreamSerializer::PrevBytesLeft() const {
    return m_PrevStatePos < m_PrevStateSize ? m_PrevStateSize - m_PrevStatePos : 0;
}

void NetworkStreamSerializer::ReadPrevBytes(void* entry, uint32_t size) {
    if (size <= PrevBytesLeft())
        std::memcpy(entry, m_PrevState + m_PrevStatePos, size);
    // Advancing even when nothing was copied keeps later entries from picking up leftovers. With 6
    // bytes stored, a second 4-byte entry finds 2 left and moves the position to 8, so a 1-byte
    // entry after it gets nothing instead of byte 4.
    m_PrevStatePos += size;
}

void NetworkStreamSerializer::AppendToNewState(const void* bytes, uint32_t size) {
    const size_t end = static_cast<size_t>(m_NewStatePos) + size;
    if (m_NewState->size() < end)
        m_NewState->resize(end, 0);
    std::memcpy(m_NewState->data() + m_NewStatePos, bytes, size);
    m_NewStatePos = static_cast<uint32_t>(end);
}

void NetworkStreamSerializer::WriteStateBlock(const uint8_t* bytes, const int32_t& length) {
    WriteStateValue(length);
    AppendToNewState(bytes, static_cast<uint32_t>(length));
}

void NetworkStreamSerializer::ReadStateBlock(std::unique_ptr<uint8_t[]>& block, int32_t& length) {
    // Without room for a length, the block stays null and the caller's length stays as it was.
    if (PrevBytesLeft() < sizeof(int32_t))
        return;
    int32_t stored;
    std::memcpy(&stored, m_PrevState + m_PrevStatePos, sizeof(stored));
    m_PrevStatePos += sizeof(stored);
    // A negative length would allocate a negative size and wrap the position.
    length = stored < 0 ? 0 : stored;
    const uint32_t size = static_cast<uint32_t>(length);
    block = std::make_unique<uint8_t[]>(size);
    if (size <= PrevBytesLeft()) {
        std::memcpy(block.get(), m_PrevState + m_PrevStatePos, size);
        m_PrevStatePos += size;
    } else {
        // The stored length promises more than is left: the block keeps the zeros make_unique gave
        // it, and moving to the end makes all later entries count as missing.
        m_PrevStatePos = m_PrevStateSize;
    }
}

// Every value but booleans travels one way: without state buffers as its wire form alone; with
// them as a changed bit, the wire form only when changed, and both sides append the entry the
// reader ends up holding.
template <typename T, typename Read, typename Write, typename Unchanged>
void NetworkStreamSerializer::SerializeValue(T& value, Read read, Write write, Unchanged unchanged) {
    if (m_NewState == nullptr) {
        if (m_IsReading) {
            m_ReadOk &= read(value);
        } else {
            write(value);
            m_HasChanges = true;
        }
        return;
    }
    // Taken in both directions before anything else, since entries carry no tag: values are
    // matched by position alone, so each pass must serialize the same values in the same order.
    const T previous = ReadPrevEntry<T>();
    if (m_IsReading) {
        bool changed = false;
        if (!m_BitStream->ReadBit(changed)) {
            m_ReadOk = false;
            value = previous;
        } else if (changed) {
            m_ReadOk &= read(value);
        } else {
            value = previous;
        }
        WriteStateValue(value);
    } else if (unchanged(value, previous)) {
        m_BitStream->Write0();
        // Keeping the old entry lets slow drift add up. With a maxDelta of 0.1 and 1.0 stored,
        // 1.06 is not sent and 1.0 stays; a following 1.12 then differs by 0.12 and goes out.
        // Storing 1.06 would have hidden it.
        WriteStateValue(previous);
    } else {
        m_BitStream->Write1();
        write(value);
        WriteStateValue(value);
        m_HasChanges = true;
    }
}

void NetworkStreamSerializer::SerializeViewID(NetworkViewID& value) {
    SerializeValue(
        value, [this](NetworkViewID& id) { return id.Read(*m_BitStream); },
        [this](const NetworkViewID& id) { id.Write(*m_BitStream); },
        [](const NetworkViewID& id, const NetworkViewID& previous) { return id == previous; });
}

// The comparison is strict, so a maxDelta of 0 sends even an equal value, and a NaN always counts
// as changed. Without state buffers maxDelta has no effect.
void NetworkStreamSerializer::SerializeFloat(float& value, float maxDelta) {
    SerializeValue(
        value, [this](float& f) { return m_BitStream->ReadFloat(f); },
        [this](float f) { m_BitStream->WriteFloat(f); },
        [maxDelta](float f, float previous) { return std::fabs(f - previous) < maxDelta; });
}

void NetworkStreamSerializer::SerializeInt(int32_t& value) {
    SerializeValue(
        value,
        [this](int32_t& v) {
            uint32_t raw = 0;
            const bool ok = m_BitStream->ReadUInt32(raw);
            if (ok)
                v = static_cast<int32_t>(raw);
            return ok;
        },
        [this](int32_t v) { m_BitStream->WriteUInt32(static_cast<uint32_t>(v)); },
        [](int32_t v, int32_t previous) { return v == previous; });
}

void NetworkStreamSerializer::SerializeByte(uint8_t& value) {
    SerializeValue(
        value, [this](uint8_t& v) { return m_BitStream->ReadUInt8(v); },
        [this](uint8_t v) { m_BitStream->WriteUInt8(v); },
        [](uint8_t v, uint8_t previous) { return v == previous; });
}

// The length does not travel on the wire, so both sides must pass the same one. For zero or less,
// neither a bit nor a state entry is written.
void NetworkStreamSerializer::SerializeBytes(uint8_t* data, int32_t length) {
    if (length <= 0)
        return;
    const uint32_t bits = static_cast<uint32_t>(length) * 8;
    if (m_NewState == nullptr) {
        if (m_IsReading) {
            m_ReadOk &= m_BitStream->ReadBits(data, bits);
        } else {
            m_BitStream->WriteBits(data, bits);
            m_HasChanges = true;
        }
        return;
    }
    // A previous block of another length (or none) counts as changed and offers nothing to keep.
    std::unique_ptr<uint8_t[]> previous;
    int32_t previousLength = 0;
    ReadStateBlock(previous, previousLength);
    const bool comparable = previous != nullptr && previousLength == length;
    if (m_IsReading) {
        bool changed = false;
        const bool hasBit = m_BitStream->ReadBit(changed);
        // The block is read inside the condition, and only after a set bit. Of the three ways in,
        // only a clear bit leaves the read valid; a missing bit or a short block fails it, and all
        // three fall back to the previous bytes where they fit.
        if (!hasBit || !changed || !m_BitStream->ReadBits(data, bits)) {
            m_ReadOk &= hasBit && !changed;
            if (comparable)
                std::memcpy(data, previous.get(), static_cast<size_t>(length));
        }
    } else if (comparable && std::memcmp(data, previous.get(), static_cast<size_t>(length)) == 0) {
        m_BitStream->Write0();
    } else {
        m_BitStream->Write1();
        m_BitStream->WriteBits(data, bits);
        m_HasChanges = true;
    }
    WriteStateBlock(data, length);
}

void NetworkStreamSerializer::SerializeBool(bool& value) {
    // A boolean is its own single bit, so a changed bit would save nothing. The previous entry is
    // still read, to move the position on, to detect a change and to serve as fallback.
    const uint8_t previous = m_NewState != nullptr ? ReadPrevEntry<uint8_t>() : 0;
    if (m_IsReading) {
        bool bit = false;
        if (m_BitStream->ReadBit(bit)) {
            value = bit;
        } else {
            m_ReadOk = false;
            if (m_NewState != nullptr)
                value = previous != 0;
        }
    } else {
        m_BitStream->WriteBit(value);
        m_HasChanges |= m_NewState == nullptr || value != (previous != 0);
    }
    if (m_NewState != nullptr)
        WriteStateValue(static_cast<uint8_t>(value));
}

// Each axis has its own changed bit and threshold, so maxDelta does not bound the distance: with
// 0.1, a move of 0.09 on all three axes, about 0.156 long, sends nothing.
void NetworkStreamSerializer::SerializeVector3(Vector3f& value, float maxDelta) {
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
}

// Components are compared one by one, not as a rotation. A negated quaternion describes the same
// rotation, yet its components differ and are sent again.
void NetworkStreamSerializer::SerializeQuaternion(Quaternionf& value, float maxDelta) {
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
    SerializeFloat(value.w, maxDelta);
}

} // namespace Orvex
