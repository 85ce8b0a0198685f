// Runtime/GfxDevice/IndexBufferData.h
#pragma once
#include <cstdint>

namespace Orvex {

// A mesh's 16-bit indices as batching reads them.
struct IndexBufferData {
    const uint16_t* indices = nullptr;
    uint32_t count = 0;
    // Bit t for every topology some sub-mesh uses.
    uint32_t topologies = 0;
};

} // namespace Orvex
