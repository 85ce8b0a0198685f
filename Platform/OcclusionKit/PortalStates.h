// Platform/OcclusionKit/PortalStates.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

// The open or closed state of each gate of an occlusion data set, one bit a gate (set while
// open), as the kit's queries read them. Starts with every gate closed.
class PortalStates {
public:
    explicit PortalStates(size_t byteSize) : m_Bits(byteSize, 0) {}

    // Gates beyond the buffer are ignored; they read as closed.
    void SetPortalOpen(int32_t portal, bool open);
    bool IsPortalOpen(int32_t portal) const;
    size_t GetSize() const { return m_Bits.size(); }

private:
    bool Contains(int32_t portal) const {
        return portal >= 0 && static_cast<size_t>(portal) / 8 < m_Bits.size();
    }

    std::vector<uint8_t> m_Bits;
};

} // namespace Orvex
