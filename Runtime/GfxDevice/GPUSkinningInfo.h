// Runtime/GfxDevice/GPUSkinningInfo.h
#pragma once
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;
class VBO;

// A skinned mesh's skinning on the GPU: a device that can skin there makes its own kind. The
// skinned-mesh system sets the vertex layout and where the deformed vertices go before the updates;
// the device forwards its skinning operations here.
class GPUSkinningInfo {
public:
    GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;
    virtual ~GPUSkinningInfo() = default;

    int32_t GetVertexCount() const { return m_VertexCount; }
    // Bit 0 position, 1 normal, 5 tangent.
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    // Bytes per source vertex.
    int32_t GetStride() const { return m_Stride; }
    VBO* GetDestinationVBO() const { return m_Destination; }
    // 1, 2 or 4.
    int32_t GetBonesPerVertex() const { return m_BonesPerVertex; }
    void SetVertexCount(int32_t count) { m_VertexCount = count; }
    void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    void SetStride(int32_t stride) { m_Stride = stride; }
    void SetDestinationVBO(VBO* destination) { m_Destination = destination; }
    void SetBonesPerVertex(int32_t bones) { m_BonesPerVertex = bones; }

    // The bind-pose vertices with one bone record of 4, 16 or 32 bytes each; sent again when forced.
    virtual void UpdateSourceData(const void* /*vertices*/, const void* /*influences*/, bool /*force*/) {}
    // Column-major bone matrices.
    virtual void UpdateBonePoses(int32_t /*boneCount*/, const Matrix4x4f* /*poses*/) {}
    // Queues the skin; the last of a batch runs the whole queue. The jobs queued or run.
    virtual int32_t SkinOnGPU(bool /*last*/) { return 0; }
    // False once the GPU cannot skin the mesh: the CPU skins it instead.
    virtual bool CanSkinOnGPU() const { return true; }

private:
    int32_t m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    int32_t m_Stride = 0;
    VBO* m_Destination = nullptr;
    int32_t m_BonesPerVertex = 4;
};

} // namespace Orvex
