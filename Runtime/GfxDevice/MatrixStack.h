// Runtime/GfxDevice/MatrixStack.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"

#include <cstdint>

namespace Orvex {

// A fixed-depth stack of matrices behind the immediate-mode push and pop of the device's world,
// view and projection matrices. A push stores into the top slot and steps past it, so the pop that
// matches a push gives that push's matrix back as the top.
class MatrixStack {
public:
    static constexpr int32_t kMaxDepth = 16;

    MatrixStack();

    // Refused, logged, at the full depth.
    void Push(const Matrix4x4f& matrix);
    // Refused, logged, at depth 1.
    void Pop();
    const Matrix4x4f& Top() const { return m_Matrices[m_Depth - 1]; }
    int32_t GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int32_t m_Depth = 1;
};

// Saves the device's view, world and projection matrices; the pop restores them in that order.
void PushDeviceMatrices();
void PopDeviceMatrices();

} // namespace Orvex
