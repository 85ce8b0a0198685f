// A full immediate-mode batch of 2,044 vertices against the same quads drawn from a static vertex
// buffer; a 2048 x 2048 RGBA32 mip chain uploaded by the device against plain glTexImage2D calls.
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2TestContext.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgramOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Measures two ways of handing data to GL: vertices sent one by one against a stored mesh, and a
// mip chain sent through the device against direct calls. ImmediateFixture sets its program once
// in the constructor, and both DrawImmediate and DrawMesh draw with it. QuadCorner supplies the
// positions for both, but the mesh is built before the clock starts while the immediate batch is
// generated anew in each iteration. DrawMesh needs a prior MakeMesh. The loops end each iteration
// with glFinish, so the time covers the finished work and not just its queuing.
constexpr const char* kVertexColorText = "varying lowp vec4 v_color;\n"
                                         "#ifdef VERTEX\n"
                                         "attribute vec4 _glesVertex;\n"
                                         "attribute vec4 _glesColor;\n"
                                         "void main() { gl_Position = _glesVertex; v_color = _glesColor; }\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "void main() { gl_FragColor = v_color; }\n"
                                         "#endif\n";

// 2,044 vertices make 511 quads, which fill one batch exactly.
constexpr uint32_t kBatchQuads = ImmediateModeGLES::kBatchVertices / 4;

// Sixteen bytes, with the color at byte 12; MakeMesh describes this layout by hand, so the two
// have to change together.
struct ColoredVertex {
    float x, y, z;
    uint32_t color;
};

// Small quads on a 32-wide grid over the target.
ColoredVertex QuadCorner(uint32_t quad, uint32_t corner) {
    // A step of 0.0625 divides the width of 2 into 32 columns. Quad 33 falls in column 1 of row 1,
    // with its lower left corner at -0.9375, -0.9375.
    const float left = -1.0f + 0.0625f * static_cast<float>(quad % 32);
    const float bottom = -1.0f + 0.0625f * static_cast<float>(quad / 32 % 32);
    // Corners run counter-clockwise from the lower left. An edge of 0.05 is shorter than the step,
    // so neighbouring quads do not overlap.
    const float right = (corner == 1 || corner == 2) ? 0.05f : 0.0f;
    const float top = corner >= 2 ? 0.05f : 0.0f;
    // The quad number varies the lowest byte. Above 255 its higher bit falls on bits that are
    // already set, so quad 300 gives 0xFF00FF2C.
    return {left + right, bottom + top, 0.0f, 0xFF00FF00u | quad};
}

struct ImmediateFixture {
    ImmediateFixture() {
        EnsureGLES2TestContext();
        device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
        GetGLESCaps().hasProgramBinaryCache = false;
        program = std::make_unique<GlslGpuProgramGLES>(kVertexColorText, output);
        output.GetParameters()->PrepareIfChanged();
        GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, program.get()};
        const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {nullptr, output.GetParameters()};
        // The value pointers stay null because the program text declares no uniforms.
        const uint8_t* values[GfxDevice::kShaderStageCount] = {};
        // The cast relies on the factory returning this class for level 2.
        static_cast<GfxDeviceGLES20&>(*device).SetShadersThreadable(nullptr, programs, tables, values);
    }
    // The mesh and the program are released before the device they were used with.
    ~ImmediateFixture() {
        mesh.reset();
        program.reset();
        device.reset();
    }

    void DrawImmediate() {
        device->ImmediateBegin(kPrimitiveQuads);
        for (uint32_t quad = 0; quad < kBatchQuads; ++quad)
            for (uint32_t corner = 0; corner < 4; ++corner) {
                const ColoredVertex vertex = QuadCorner(quad, corner);
                // The color goes in as floats, and the packed color from QuadCorner is not used
                // here. Blue rises from 0 to 510/511 over the batch.
                device->ImmediateColor(0.0f, 1.0f, static_cast<float>(quad) / kBatchQuads, 1.0f);
                device->ImmediateVertex(vertex.x, vertex.y, vertex.z);
            }
        device->ImmediateEnd();
    }

    void MakeMesh() {
        std::vector<ColoredVertex> vertices;
        std::vector<uint16_t> indices;
        for (uint32_t quad = 0; quad < kBatchQuads; ++quad) {
            for (uint32_t corner = 0; corner < 4; ++corner)
                vertices.push_back(QuadCorner(quad, corner));
            // The highest index is 510 * 4 + 3 = 2043, well within 16 bits.
            const auto first = static_cast<uint16_t>(quad * 4);
            // Splits the quad along the diagonal between corners 0 and 2 and keeps the winding.
            // Quad 1 gives 5, 6, 4 and 6, 7, 4.
            for (const int offset : {1, 2, 0, 2, 3, 0})
                indices.push_back(static_cast<uint16_t>(first + offset));
        }
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        // The color starts at byte 12, right after the three position floats.
        data.channels[kShaderChannelColor] = {0, 12, 2, 1};
        data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
        data.streams[0].stride = sizeof(ColoredVertex);
        // Points into a local vector, so the data must be handed over before this method returns.
        data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
        data.bufferSize = static_cast<uint32_t>(vertices.size() * sizeof(ColoredVertex));
        data.vertexCount = static_cast<uint32_t>(vertices.size());
        mesh.reset(static_cast<GLES2VBO*>(device->CreateVBO()));
        mesh->UpdateVertexData(data);
        mesh->UpdateIndexData(indices.data(), static_cast<uint32_t>(indices.size()));
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelColor, 2);
    }
    // Draws 3,066 indices over 2,044 vertices, the same quads as the immediate batch.
    void DrawMesh() { mesh->DrawVBO(bindings, 0, kBatchQuads * 6, GLES2VBO::kTriangles, 0, kBatchQuads * 4); }

    std::unique_ptr<GfxDeviceGLES> device;
    GpuProgramOutput output;
    std::unique_ptr<GlslGpuProgramGLES> program;
    // Stays null until MakeMesh runs; the immediate benchmark does without it.
    std::unique_ptr<GLES2VBO> mesh;
    VertexChannelBindings bindings;
};

void BM_ImmediateBatchOf2044Vertices(benchmark::State& state) {
    ImmediateFixture fixture;
    for (auto _ : state) {
        fixture.DrawImmediate();
        GL().finish();
    }
    state.SetItemsProcessed(state.iterations() * ImmediateModeGLES::kBatchVertices);
}
BENCHMARK(BM_ImmediateBatchOf2044Vertices)->Unit(benchmark::kMicrosecond);

void BM_VBODrawOf2044VerticesBaseline(benchmark::State& state) {
    ImmediateFixture fixture;
    // Building and uploading the mesh stays outside the loop, so the baseline times the draw
    // alone.
    fixture.MakeMesh();
    for (auto _ : state) {
        fixture.DrawMesh();
        GL().finish();
    }
    state.SetItemsProcessed(state.iterations() * ImmediateModeGLES::kBatchVertices);
}
BENCHMARK(BM_VBODrawOf2044VerticesBaseline)->Unit(benchmark::kMicrosecond);

constexpr int32_t kChainSize = 2048;
// 2048 is 2 to the power 11, so twelve levels lead from 2048 down to 1.
constexpr int32_t kChainLevels = 12;

// Adds up four bytes per pixel over the levels, 22,369,620 bytes in total. The levels lie one
// after another without padding, largest first, and the baseline walks them in that order.
std::vector<uint8_t> MakeMipChain() {
    size_t bytes = 0;
    for (int32_t level = 0; level < kChainLevels; ++level)
        bytes += size_t{4} * static_cast<size_t>(std::max(kChainSize >> level, 1)) *
                 static_cast<size_t>(std::max(kChainSize >> level, 1));
    return std::vector<uint8_t>(bytes, 0x80);
}

void BM_UploadTexture2DMipChain2048(benchmark::State& state) {
    EnsureGLES2TestContext();
    std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
    // Raises the recorded limit to at least 2048 for this upload and leaves a larger one as it is.
    GetGfxDeviceCaps().maxTextureSize = std::max(GetGfxDeviceCaps().maxTextureSize, kChainSize);
    const std::vector<uint8_t> chain = MakeMipChain();
    // One texture serves all iterations, so creating and deleting it is not timed.
    const TextureID texture = device->CreateTextureID();
    for (auto _ : state) {
        device->UploadTexture2D(texture, 2, chain.data(), static_cast<int32_t>(chain.size()), kChainSize,
                                kChainSize, 4, kChainLevels, 0, 0, 0, 0);
        GL().finish();
    }
    device->DeleteTexture(texture);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chain.size()));
}
BENCHMARK(BM_UploadTexture2DMipChain2048)->Unit(benchmark::kMillisecond);

void BM_TexImage2DMipChain2048Baseline(benchmark::State& state) {
    EnsureGLES2TestContext();
    const std::vector<uint8_t> chain = MakeMipChain();
    GLuint texture = 0;
    GL().genTextures(1, &texture);
    GL().bindTexture(GL_TEXTURE_2D, texture);
    // Matches the tightly packed levels. The rows would satisfy an alignment of 4 as well, since a
    // pixel takes four bytes.
    GL().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto _ : state) {
        const uint8_t* level = chain.data();
        for (int32_t mip = 0; mip < kChainLevels; ++mip) {
            const int32_t edge = std::max(kChainSize >> mip, 1);
            GL().texImage2D(GL_TEXTURE_2D, mip, GL_RGBA, edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
            // Moves on by the size of the level just sent: 16,777,216 bytes after the first,
            // 4,194,304 after the second.
            level += size_t{4} * static_cast<size_t>(edge) * static_cast<size_t>(edge);
        }
        GL().finish();
    }
    GL().deleteTextures(1, &texture);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chain.size()));
}
BENCHMARK(BM_TexImage2DMipChain2048Baseline)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
