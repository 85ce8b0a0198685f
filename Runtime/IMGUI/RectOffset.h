// Runtime/IMGUI/RectOffset.h
#pragma once
// Distances from the four edges of a rectangle, in pixels: the border, margin, padding and overflow
// of a GUI style.
#include <cstdint>

namespace Orvex {

struct RectOffset {
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;

    static const char* GetTypeString() { return "RectOffset"; }

    bool operator==(const RectOffset&) const = default;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Left, "m_Left");
        transfer.Transfer(m_Right, "m_Right");
        transfer.Transfer(m_Top, "m_Top");
        transfer.Transfer(m_Bottom, "m_Bottom");
    }
};

} // namespace Orvex
