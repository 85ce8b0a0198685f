// Runtime/Core/Math/ColorRGBAf.h
#pragma once
#include <cstdint>

namespace Orvex {

// A colour of four float channels (0 to 1 for what a display shows); stored as the floats r, g, b, a.
struct ColorRGBAf {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}

    static const char* GetTypeString() { return "ColorRGBA"; }

    // Only the type-tree pass has a node to flag; the channels inherit its flag as nested fields do.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.GetActiveNode().m_MetaFlag; })
            transfer.GetActiveNode().m_MetaFlag |= kNodeMetaFlags;
        transfer.Transfer(r, "r", kChannelMetaFlags);
        transfer.Transfer(g, "g", kChannelMetaFlags);
        transfer.Transfer(b, "b", kChannelMetaFlags);
        transfer.Transfer(a, "a", kChannelMetaFlags);
    }

private:
    // The node is described as one line of four values, and its channels are not edited on their own.
    static constexpr uint32_t kNodeMetaFlags = 0x200000;
    static constexpr uint32_t kChannelMetaFlags = 0x1;
};

// The name most engine code uses for the float colour.
using ColorRGBA = ColorRGBAf;

} // namespace Orvex
