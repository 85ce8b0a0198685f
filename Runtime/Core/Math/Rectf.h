// Runtime/Core/Math/Rectf.h
#pragma once
#include <cstdint>

namespace Orvex {

// A rectangle of floats: position of its lower left corner and its size.
struct Rectf {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rectf&) const = default;

    static const char* GetTypeString() { return "Rectf"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(kTypeVersion);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }

    static constexpr int32_t kTypeVersion = 2;
};

} // namespace Orvex
