// Runtime/GfxDevice/GLES/ImmediateModeGLES.h
#pragma once
// The OpenGL ES devices' immediate mode: vertices composed one by one and drawn in batches of about
// 2,044 so the copy stays bounded, quads through an index buffer of their own. Each level says
// where a batch's vertices and quad indices live (ImmediateModeGLES20, ImmediateModeGLES30).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class GfxDeviceGLES;

class ImmediateModeGLES {
public:
    // Units whose coordinates can be set one by one.
    static constexpr int32_t kTexCoordUnits = 8;
    static constexpr int32_t kMaxTexCoordUnits = 32;
    // A batch is drawn once it holds this many vertices and ends on a primitive.
    static constexpr uint32_t kBatchVertices = 2044;

    // The vertex being composed; a stored vertex is its first GetVertexStride() bytes.
    struct Vertex {
        float position[3];
        float normal[3];
        // R in the low byte.
        uint32_t color;
        float texCoords[kMaxTexCoordUnits][3];
    };
    static_assert(sizeof(Vertex) == 412, "the attribute offsets follow this layout");

    virtual ~ImmediateModeGLES() = default;
    ImmediateModeGLES(const ImmediateModeGLES&) = delete;
    ImmediateModeGLES& operator=(const ImmediateModeGLES&) = delete;

    // Modes as the device numbers them: 0 triangles, 1 strip, 2 quads, 3 lines; others draw nothing.
    void Begin(int32_t mode);
    void AddVertex(float x, float y, float z);
    void SetNormal(float x, float y, float z);
    // Each channel clamped to [0, 1] and scaled to 255, truncated.
    void SetColor(float r, float g, float b, float a);
    // Every unit the vertices hold coordinates for.
    void SetTexCoordAll(float x, float y, float z);
    // Units of 8 or more are refused, logged.
    void SetTexCoord(int32_t unit, float x, float y, float z);
    void End();
    // Drops the vertices and the quad indices, made again on the next quad draw.
    void Reset();
    // After a context loss: the quad indices went with the context and are forgotten.
    virtual void ForgetContextObjects() = 0;

    const Vertex& GetCurrent() const { return m_Current; }
    size_t GetVertexCount() const { return m_Vertices.size() / m_Stride; }
    size_t GetVertexStride() const { return m_Stride; }

protected:
    // Stored vertices hold the coordinates of this many units; SetTexCoordAll sets the first
    // allUnits of them.
    ImmediateModeGLES(GfxDeviceGLES& device, int32_t storedUnits, int32_t allUnits);

    // Binds GL_ARRAY_BUFFER to where the batch now is and answers the attributes' base: null for
    // offsets into that buffer, else the client address.
    virtual const uint8_t* PlaceVertices(const uint8_t* vertices, uint32_t bytes) = 0;
    // Binds GL_ELEMENT_ARRAY_BUFFER to the quads' indices, made on first need.
    virtual void BindQuadIndices() = 0;
    // The batch has been drawn (or skipped) from where PlaceVertices put it.
    virtual void AfterDraw(bool quads) = 0;
    virtual void DeleteQuadIndices() = 0;

    GfxDeviceGLES& GetDevice() { return m_Device; }

private:
    void Draw();
    void PointAttributes(const uint8_t* vertices);
    bool FlushesBeforeVertex() const;

    GfxDeviceGLES& m_Device;
    size_t m_Stride;
    int32_t m_AllUnits;
    std::vector<uint8_t> m_Vertices;
    Vertex m_Current{};
    int32_t m_Mode = 0;
};

} // namespace Orvex
