// Runtime/Camera/BitField.h
#pragma once
#include <cstdint>

namespace Orvex {

// A set of 32 layers, as culling and event masks store it.
struct BitField {
    uint32_t m_Bits = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "BitField"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(kTypeVersion);
        transfer.Transfer(m_Bits, "m_Bits", kBitsMetaFlags);
    }

    static constexpr int32_t kTypeVersion = 2;

private:
    // Shown as a layer mask, and not split up for editing.
    static constexpr uint32_t kBitsMetaFlags = 0x400001;
};

} // namespace Orvex
