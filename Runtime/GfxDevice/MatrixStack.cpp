/*
 * Saves and restores the device's three matrices through three stacks shared by the whole process.
 * PushDeviceMatrices reads each current matrix from the device into its stack; PopDeviceMatrices
 * steps the stacks back and writes their tops to the device. The stacks move together, so pushes
 * and pops must pair up.
 */
#include "Runtime/GfxDevice/MatrixStack.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace Orvex {

namespace {

struct DeviceMatrixStacks {
    MatrixStack world;
    MatrixStack view;
    MatrixStack projection;
};

DeviceMatrixStacks& GetDeviceMatrixStacks() {
    static DeviceMatrixStacks stacks;
    return stacks;
}

} // namespace

// Identity everywhere keeps Top() defined before the first push and in the slot a push steps onto.
MatrixStack::MatrixStack() {
    for (Matrix4x4f& matrix : m_Matrices)
        matrix.SetIdentity();
}

// Depth runs from 1 to 16, so at most 15 pushes can be outstanding.
void MatrixStack::Push(const Matrix4x4f& matrix) {
    if (m_Depth >= kMaxDepth) {
        ReportError(0, "Matrix stack full depth reached");
        return;
    }
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop() {
    if (m_Depth <= 1) {
        ReportError(0, "Matrix stack empty");
        return;
    }
    --m_Depth;
}

void PushDeviceMatrices() {
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixStacks& stacks = GetDeviceMatrixStacks();
    stacks.view.Push(device.GetViewMatrix());
    stacks.world.Push(device.GetWorldMatrix());
    stacks.projection.Push(device.GetProjectionMatrix());
}

void PopDeviceMatrices() {
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixStacks& stacks = GetDeviceMatrixStacks();
    stacks.world.Pop();
    stacks.view.Pop();
    stacks.projection.Pop();
    // A refused pop still sets the matrices, so the device always shows the stacks' tops.
    device.SetViewMatrix(stacks.view.Top());
    device.SetWorldMatrix(stacks.world.Top());
    device.SetProjectionMatrix(stacks.projection.Top());
}

} // namespace Orvex
