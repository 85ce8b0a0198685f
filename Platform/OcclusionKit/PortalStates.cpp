/*
 * Packs gate states eight to a byte, lowest bit first.
 */
#include "Platform/OcclusionKit/PortalStates.h"

namespace Orvex {

void PortalStates::SetPortalOpen(int32_t portal, bool open) {
    if (!Contains(portal))
        return;
    uint8_t& byte = m_Bits[static_cast<size_t>(portal) / 8];
    // Portal 10 is bit 2 of byte 1, so its mask is 0x04.
    const uint8_t bit = static_cast<uint8_t>(1u << (portal % 8));
    byte = static_cast<uint8_t>(open ? byte | bit : byte & ~bit);
}

bool PortalStates::IsPortalOpen(int32_t portal) const {
    return Contains(portal) && (m_Bits[static_cast<size_t>(portal) / 8] >> (portal % 8) & 1u) != 0;
}

} // namespace Orvex
