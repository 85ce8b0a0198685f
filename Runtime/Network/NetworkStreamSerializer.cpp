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

NetworkStreamSerializer::NetworkStreamSerializer(BitStream* stream, std::vector<uint8_t>* newState,
                                                 const uint8_t* prevState, uint32_t prevStateSize, bool isReading)
    : m_BitStream(stream), m_PrevState(prevState), m_PrevStateSize(prevStateSize), m_NewState(newState),
      m_IsReading(isReading) {}

uint32_t NetworkStreamSerializer::PrevBytesLeft() const {
    return m_PrevStatePos < m_PrevStateSize ? m_PrevStateSize - m_PrevStatePos : 0;
}

void NetworkStreamSerializer::ReadPrevBytes(void* entry, uint32_t size) {
    if (size <= PrevBytesLeft())
        std::memcpy(entry, m_PrevState + m_PrevStatePos, size);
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
        m_PrevStatePos = m_PrevStateSize;
    }
}

void NetworkStreamSerializer::SerializeViewID(NetworkViewID& value) {
    if (m_NewState == nullptr) {
        if (m_IsReading) {
            m_ReadOk &= value.Read(*m_BitStream);
        } else {
            value.Write(*m_BitStream);
            m_HasChanges = true;
        }
        return;
    }
    const NetworkViewID previous = ReadPrevEntry<NetworkViewID>();
    if (m_IsReading) {
        bool changed = false;
        if (!m_BitStream->ReadBit(changed)) {
            m_ReadOk = false;
            value = previous;
        } else if (changed) {
            m_ReadOk &= value.Read(*m_BitStream);
        } else {
            value = previous;
        }
        WriteStateValue(value);
    } else if (value != previous) {
        m_BitStream->Write1();
        value.Write(*m_BitStream);
        WriteStateValue(value);
        m_HasChanges = true;
    } else {
        m_BitStream->Write0();
        WriteStateValue(previous);
    }
}

void NetworkStreamSerializer::SerializeFloat(float& value, float maxDelta) {
    if (m_NewState == nullptr) {
        if (m_IsReading) {
            m_ReadOk &= m_BitStream->ReadFloat(value);
        } else {
            m_BitStream->WriteFloat(value);
            m_HasChanges = true;
        }
        return;
    }
    const float previous = ReadPrevEntry<float>();
    if (m_IsReading) {
        bool changed = false;
        if (!m_BitStream->ReadBit(changed)) {
            m_ReadOk = false;
            value = previous;
        } else if (changed) {
            m_ReadOk &= m_BitStream->ReadFloat(value);
        } else {
            value = previous;
        }
        WriteStateValue(value);
    } else if (std::fabs(value - previous) < maxDelta) {
        m_BitStream->Write0();
        WriteStateValue(previous);
    } else {
        m_BitStream->Write1();
        m_BitStream->WriteFloat(value);
        WriteStateValue(value);
        m_HasChanges = true;
    }
}

void NetworkStreamSerializer::SerializeVector3(Vector3f& value, float maxDelta) {
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
}

void NetworkStreamSerializer::SerializeQuaternion(Quaternionf& value, float maxDelta) {
    SerializeFloat(value.x, maxDelta);
    SerializeFloat(value.y, maxDelta);
    SerializeFloat(value.z, maxDelta);
    SerializeFloat(value.w, maxDelta);
}

} // namespace Orvex
