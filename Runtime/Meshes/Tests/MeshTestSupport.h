// Runtime/Meshes/Tests/MeshTestSupport.h
#pragma once
// Meshes produced through the class registry, and the recording device as the installed device,
// extended to count the fences waited on and the index uploads its buffers receive.
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingVBO.h"
#include "Runtime/Meshes/Mesh.h"

#include <memory>
#include <vector>

namespace Orvex {

// Modes of OnLoaded: read from a file, made in code.
constexpr int32_t kAwakeFromFile = 1;
constexpr int32_t kAwakeFromCode = 4;

struct MeshDeleter {
    void operator()(Mesh* mesh) const;
};
using MeshHandle = std::unique_ptr<Mesh, MeshDeleter>;

// Registers the classes once.
MeshHandle MakeMesh();
// Four vertices drawn by three sub-meshes: a triangle, a line and a four-index strip.
MeshHandle MakeMeshOfThreeSubMeshes();

// A buffer that keeps the indices and counts the uploads it was given.
class MeshRecordingVBO : public RecordingVBO {
public:
    void UpdateVertexData(const VertexBufferData& data) override;
    void UpdateIndexData(const IndexBufferData& data) override;
    bool IsVertexBufferLost() const override { return m_Lost; }
    void DrawVBO(const VertexChannelBindings& bindings, uint32_t firstIndexByte, uint32_t indexCount,
                 int32_t topology, uint32_t firstVertex, uint32_t vertexCount) override;

    // One draw of the buffer's own indices.
    struct IndexedDraw {
        uint32_t firstIndexByte, indexCount;
        int32_t topology;
        uint32_t firstVertex, vertexCount;
    };
    std::vector<IndexedDraw> m_IndexedDraws;

    int32_t m_VertexUploads = 0;
    int32_t m_IndexUploads = 0;
    std::vector<uint16_t> m_Indices;
    VertexBufferData m_LastVertices;
    bool m_Lost = false;
};

// Installed as the device while it lives.
class MeshTestDevice : public RecordingGfxDevice {
public:
    MeshTestDevice();
    ~MeshTestDevice() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    void WaitOnCPUFence(uint32_t fence) override { m_WaitedFences.push_back(fence); }

    std::vector<uint32_t> m_WaitedFences;
    int32_t m_CreatedBuffers = 0;
    int32_t m_DeletedBuffers = 0;
};

} // namespace Orvex
