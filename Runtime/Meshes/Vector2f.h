// Runtime/Meshes/Vector2f.h
#pragma once

namespace Orvex {

// Two floats: a vertex's texture coordinates as the mesh accessors hand them out.
struct Vector2f {
    float x = 0.0f, y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

} // namespace Orvex
