// Runtime/GfxDevice/Metal/Tests/MetalTestTriangle.h
#pragma once
// One triangle of three positions in stream 0 with its indices, in a buffer of the device, and the
// bindings that draw it.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Holds a reference to the device and hands the mesh back to it on destruction, so the device must
// outlive the triangle. Copying is deleted because two copies would delete the same mesh.
struct MetalTestTriangle {
    explicit MetalTestTriangle(GfxDevice& device) : m_Device(device), mesh(device.CreateVBO()) {
        // 36 zero bytes, 12 for each vertex, so all three positions lie at the origin. This array
        // and the index array last only until the constructor returns.
        std::vector<uint8_t> positions(3 * 12, 0);
        VertexBufferData vertices;
        vertices.channels[0] = {0, 0, 0, 3};
        vertices.streams[0] = {1u, 0, 12, 0, 0};
        vertices.buffer = positions.data();
        vertices.bufferSize = static_cast<uint32_t>(positions.size());
        vertices.vertexCount = 3;
        mesh->UpdateVertexData(vertices);
        const uint16_t triangle[3] = {0, 1, 2};
        IndexBufferData indices;
        indices.indices = triangle;
        indices.count = 3;
        mesh->UpdateIndexData(indices);
        // Binds channel 0, the positions, to target 0.
        bindings.Bind(0, 0);
    }
    ~MetalTestTriangle() { m_Device.DeleteVBO(mesh); }
    MetalTestTriangle(const MetalTestTriangle&) = delete;
    MetalTestTriangle& operator=(const MetalTestTriangle&) = delete;

    // Draws all three indices from the start of the index buffer, over vertices 0 to 2.
    void Draw() { mesh->DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3); }

private:
    GfxDevice& m_Device;

public:
    VBO* mesh;
    VertexChannelBindings bindings;
};

} // namespace Orvex
