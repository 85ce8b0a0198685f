// Runtime/Network/NetworkViewID.cpp
#include "Runtime/Network/NetworkViewID.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Utilities/Format.h"

namespace Orvex {
namespace {

// Whole sizes in bits, flag bits included: 2 + 14 for the short form, 3 + 29 for the long one.
constexpr uint32_t kShortForm = 16;
constexpr uint32_t kLongForm = 32;
constexpr uint32_t kWideForm = 64;

} // namespace

// The first bit picks the long form, which adds a second bit for the wide form; the next bit is 1
// for an allocated ID. Scene ID 5 with prefix 3 takes 16 bits, but with prefix 16 it no longer
// fits four bits and takes 32.
bool NetworkViewID::Write(BitStream& stream) const {
    if (m_Type != 0) {
        if (m_ID < 1024 && m_LevelPrefix <= 15) {
            stream.Write0();
            stream.Write0();
            stream.WriteBits(&m_LevelPrefix, 4);
            stream.WriteBits(&m_ID, 10);
            return true;
        }
        if (m_ID < 16384 && m_LevelPrefix < 32768) {
            stream.Write1();
            stream.Write0();
            stream.Write0();
            stream.WriteBits(&m_LevelPrefix, 15);
            stream.WriteBits(&m_ID, 14);
            return true;
        }
        return false;
    }
    if (m_ID < 16384) {
        stream.Write0();
        stream.Write1();
        stream.WriteBits(&m_ID, 14);
        return true;
    }
    if (m_ID < (1u << 29)) {
        stream.Write1();
        stream.Write0();
        stream.Write1();
        stream.WriteBits(&m_ID, 29);
        return true;
    }
    return false;
}

bool NetworkViewID::Read(BitStream& stream) {
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < kShortForm)
        return false;
    bool longForm = false, wide = false, allocated = false;
    stream.ReadBit(longForm);
    uint32_t size = kShortForm;
    if (longForm) {
        stream.ReadBit(wide);
        size = wide ? kWideForm : kLongForm;
        // Two flag bits are already consumed, so the long form needs 30 more.
        if (stream.GetNumberOfUnreadBits() < size - 2)
            return false;
    }
    stream.ReadBit(allocated);
    if (size == kWideForm) {
        *this = NetworkViewID();
        return false;
    }
    // The field widths below must mirror Write. The reset at the top leaves the prefix of an
    // allocated ID at zero.
    m_Type = allocated ? 0 : 1;
    if (allocated) {
        stream.ReadBits(&m_ID, size == kShortForm ? 14 : 29);
    } else {
        stream.ReadBits(&m_LevelPrefix, size == kShortForm ? 4 : 15);
        stream.ReadBits(&m_ID, size == kShortForm ? 10 : 14);
    }
    return true;
}

std::string NetworkViewID::ToString() const {
    if (m_Type == 1)
        return Format("SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    return Format("AllocatedID: %u", m_ID);
}

} // namespace Orvex
