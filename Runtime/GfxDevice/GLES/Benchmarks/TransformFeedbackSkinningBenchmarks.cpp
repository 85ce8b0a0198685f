// A 10,000-vertex mesh of position, normal and tangent with four bones a vertex, skinned each frame
// by transform feedback into its pooled vertex buffer (and waited for), against the CPU's skinning
// kernel on the same vertices.
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/GfxDevice/GLES/BufferManagerGLES30.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Shared by the mesh, both benchmarks and their item counts; at 40 bytes a vertex it makes 400,000
// bytes of vertex data.
constexpr int32_t kVertexCount = 10000;
constexpr int32_t kBoneCount = 4;

// Ten floats without padding, 40 bytes in all: the channel offsets 0, 12 and 24 and the stride
// given to the device below rely on this layout.
struct SkinnedVertex {
    float position[3];
    float normal[3];
    float tangent[4];
};

struct SkinnedMesh {
    std::vector<SkinnedVertex> vertices;
    std::vector<BoneInfluence> influences;
    std::vector<Matrix4x4f> bones;
};

// Built on the first call and shared by both benchmarks, so they skin the same vertices and
// neither timed loop pays for building them.
const SkinnedMesh& Mesh() {
    static const SkinnedMesh mesh = [] {
        SkinnedMesh made;
        made.vertices.resize(kVertexCount);
        made.influences.resize(kVertexCount);
        for (int32_t i = 0; i < kVertexCount; ++i) {
            const auto f = static_cast<float>(i);
            made.vertices[i] = {{f * 0.001f, 1.0f, -f * 0.002f}, {0, 1, 0}, {1, 0, 0, 1}};
            // The weights add up to 1 and the four bones of a vertex are distinct: vertex 5 blends
            // bones 1, 2, 3 and 0 by 0.4, 0.3, 0.2 and 0.1.
            made.influences[i] = {{0.4f, 0.3f, 0.2f, 0.1f}, {i % 4, (i + 1) % 4, (i + 2) % 4, (i + 3) % 4}};
        }
        made.bones.resize(kBoneCount);
        for (int32_t bone = 0; bone < kBoneCount; ++bone) {
            made.bones[bone].SetIdentity();
            // Bone 0 stays the identity; the others differ from it in two elements, bone 3 by 3
            // and 0.3, so the blend depends on the weights.
            made.bones[bone].Get(0, 3) = static_cast<float>(bone);
            made.bones[bone].Get(1, 0) = 0.1f * static_cast<float>(bone);
        }
        return made;
    }();
    return mesh;
}

void BM_TransformFeedbackSkinning(benchmark::State& state) {
    // The device's GL calls need a current context, so this comes before the device is made.
    GetGLES3TestContext();
    std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
    const SkinnedMesh& mesh = Mesh();
    VertexBufferData data;
    // The second number is the channel's byte offset in SkinnedVertex, the last its count of
    // floats: the normal starts at 12, after three floats of position.
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    data.channels[kShaderChannelTangent] = {0, 24, 0, 4};
    data.streams[0].channelMask =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent);
    data.streams[0].stride = sizeof(SkinnedVertex);
    data.buffer = reinterpret_cast<const uint8_t*>(mesh.vertices.data());
    data.bufferSize = sizeof(SkinnedVertex) * kVertexCount;
    data.vertexCount = kVertexCount;
    VBO* destination = device->CreateVBO();
    destination->UpdateVertexData(data);
    std::unique_ptr<GPUSkinningInfo> skin(device->CreateGPUSkinningInfo());
    skin->SetVertexCount(kVertexCount);
    skin->SetChannelMask(1u | 2u | 32u);
    skin->SetStride(sizeof(SkinnedVertex));
    skin->SetBonesPerVertex(4);
    skin->SetDestinationVBO(destination);
    device->UpdateSkinSourceData(skin.get(), mesh.vertices.data(), mesh.influences.data(), true);
    for (auto _ : state) {
        device->UpdateSkinBonePoses(skin.get(), kBoneCount, mesh.bones.data());
        device->SkinOnGPU(skin.get(), true);
        // Blocks until the GPU is done; without it the loop would time little more than handing
        // over the commands.
        GL().finish();
        // No frame ends in this loop, so the pool's frame is moved by hand. If it stood still,
        // pooled buffers released after a draw would stay pending and could not be reused.
        BufferManagerGLES30::Get().AdvanceFrame();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    // The skin was given the destination's pointer, so it goes first, and both go while the device
    // still exists.
    skin.reset();
    device->DeleteVBO(destination);
}
BENCHMARK(BM_TransformFeedbackSkinning)->Unit(benchmark::kMicrosecond);

void BM_SkinVerticesKernel(benchmark::State& state) {
    const SkinnedMesh& mesh = Mesh();
    // Allocated outside the loop so that the timing covers the kernel alone.
    std::vector<SkinnedVertex> out(kVertexCount);
    for (auto _ : state) {
        // The vertices are passed as a begin and an end pointer, and the output needs room for as
        // many.
        SkinVerticesKernelTable[2][2](mesh.bones.data(), mesh.vertices.data(), mesh.vertices.data() + kVertexCount,
                                      mesh.influences.data(), out.data());
        // Keeps the compiler from dropping work whose result is not read.
        benchmark::DoNotOptimize(out.data());
    }
    // Counts vertices, as the GPU benchmark does, so the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_SkinVerticesKernel)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
