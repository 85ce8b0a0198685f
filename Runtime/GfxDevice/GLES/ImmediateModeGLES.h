// Runtime/GfxDevice/GLES/ImmediateModeGLES.h
#pragma once
// The OpenGL ES 2.0 device's immediate mode: vertices composed one by one, drawn from client
// memory in batches of about 2,044 so the copy stays bounded; quads share one static index buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDeviceGLES20;

class ImmediateModeGLES {
public:
    static constexpr int32_t kTexCoordUnits = 8;
    // A batch is drawn once it holds this many vertices and ends on a primitive.
    static constexpr uint32_t kBatchVertices = 2044;
    // Quads the index buffer covers.
    static constexpr uint32_t kQuadIndexBufferQuads = 1024;

    struct Vertex {
        float position[3];
        float normal[3];
        // R in the low byte.
        uint32_t color;
        float texCoords[kTexCoordUnits][3];
    };
    static_assert(sizeof(Vertex) == 124, "the attribute offsets follow this layout");

    explicit ImmediateModeGLES(GfxDeviceGLES20& device);
    ~ImmediateModeGLES();
    ImmediateModeGLES(const ImmediateModeGLES&) = delete;
    ImmediateModeGLES& operator=(const ImmediateModeGLES&) = delete;

    // Modes as the device numbers them: 0 triangles, 1 strip, 2 quads, 3 lines; others draw nothing.
    void Begin(int32_t mode);
    void AddVertex(float x, float y, float z);
    void SetNormal(float x, float y, float z);
    // Each channel clamped to [0, 1] and scaled to 255, truncated.
    void SetColor(float r, float g, float b, float a);
    void SetTexCoordAll(float x, float y, float z);
    // Units of 8 or more are refused, logged.
    void SetTexCoord(int32_t unit, float x, float y, float z);
    void End();
    // Deletes the index buffer, made again on the next quad draw, and drops the vertices.
    void Reset();
    // After a context loss: the index buffer went with the context; its name is forgotten.
    void ForgetContextObjects();

    const Vertex& GetCurrent() const { return m_Current; }
    size_t GetVertexCount() const { return m_Vertices.size(); }

private:
    void Draw();
    void BindQuadIndexBuffer();
    void PointAttributes(const uint8_t* vertices);
    bool FlushesBeforeVertex() const;

    GfxDeviceGLES20& m_Device;
    std::vector<Vertex> m_Vertices;
    Vertex m_Current{};
    int32_t m_Mode = 0;
    std::vector<uint16_t> m_QuadIndices;
    uint32_t m_QuadIndexBuffer = 0;
};

} // namespace Orvex
