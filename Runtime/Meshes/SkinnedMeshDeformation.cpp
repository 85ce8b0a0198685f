/*
 * Deforms vertices on the processor in up to two steps: blend shape deltas are added to a copy of
 * the source, then each vertex is multiplied by the weighted sum of its bone matrices.
 * DeformSkinnedMesh picks the steps and owns the temporary copy that passes between them. Skinning
 * tries the packed-layout vector kernels first and otherwise runs a template chosen by bone count
 * and vertex kind.
 */
#include "Runtime/Meshes/SkinnedMeshDeformation.h"

#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/BlendShapeData.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

constexpr float kBlendShapeEpsilon = 0.0001f;

enum VertexKind { kPositions = 0, kPositionsNormals = 1, kPositionsNormalsTangents = 2 };

// An empty mesh may come with null vertex pointers.
void CopyBytes(uint8_t* target, const uint8_t* source, size_t bytes) {
    if (bytes != 0)
        std::memcpy(target, source, bytes);
}

// A negative vertex count is taken as zero, so it can't turn into a huge size.
size_t SourceBytes(const SkinMeshInfo& info) {
    return static_cast<size_t>(info.inStride) * static_cast<size_t>(std::max(info.vertexCount, 0));
}

// Row of both kernel tables for a bone count. On -1 the optimized path declines and the generic
// path leaves the output unwritten.
int32_t BonesIndex(int32_t bonesPerVertex) {
    switch (bonesPerVertex) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}

// Tangents requested without normals count as positions alone, so the generic path then doesn't
// write them.
VertexKind GetVertexKind(const SkinMeshInfo& info) {
    if (!info.skinNormals)
        return kPositions;
    return info.skinTangents ? kPositionsNormalsTangents : kPositionsNormals;
}

// The floats go through a local copy, as a byte address inside a vertex need not be aligned for
// them.
void AddScaled(uint8_t* target, const Vector3f& delta, float weight) {
    float value[3];
    std::memcpy(value, target, sizeof(value));
    value[0] += weight * delta.x;
    value[1] += weight * delta.y;
    value[2] += weight * delta.z;
    std::memcpy(target, value, sizeof(value));
}

// The cache warming that precedes the vector kernels: one touch each 32 bytes.
void Touch(const uint8_t* start, size_t bytes) {
    // Volatile keeps the compiler from dropping reads whose result is never used.
    volatile uint8_t sink = 0;
    for (size_t offset = 0; offset < bytes; offset += 32)
        sink = static_cast<uint8_t>(sink + start[offset]);
}

// The blended 3 × 4 matrix: one bone's, or bones[i0]·w0 then + bones[ik]·wk, element by element,
// in the order the vector kernels add them.
template <int Bones>
void BlendBones(const Matrix4x4f* bones, const uint8_t* influence, float (&m)[16]) {
    int32_t index[Bones];
    // A single bone is stored as a bare index. Otherwise the weights come first, so the indices
    // start at byte 8 for two bones and at byte 16 for four.
    std::memcpy(index, influence + (Bones == 1 ? 0 : sizeof(float) * Bones), sizeof(index));
    std::memcpy(m, bones[index[0]].m_Data, sizeof(m));
    if constexpr (Bones > 1) {
        float weight[Bones];
        std::memcpy(weight, influence, sizeof(weight));
        // Weights are applied as they stand; if they don't total 1, the vertex is scaled
        // accordingly.
        for (float& element : m)
            element *= weight[0];
        for (int k = 1; k < Bones; ++k)
            for (int element = 0; element < 16; ++element)
                m[element] = m[element] + bones[index[k]].m_Data[element] * weight[k];
    }
}

// (c0·x + c1·y) + c2·z, plus c3 for a point.
void TransformVector(const float (&m)[16], const uint8_t* source, uint8_t* target, bool point) {
    float v[3];
    std::memcpy(v, source, sizeof(v));
    float r[3];
    for (int row = 0; row < 3; ++row) {
        // Columns are four floats apart, which puts the translation at m[12] to m[14]. Directions
        // leave it out and aren't normalized again, so a scaling bone changes their length.
        const float sum = (m[row] * v[0] + m[4 + row] * v[1]) + m[8 + row] * v[2];
        r[row] = point ? sum + m[12 + row] : sum;
    }
    std::memcpy(target, r, sizeof(r));
}

template <int Bones, VertexKind Kind>
void SkinVerticesGeneric(const SkinMeshInfo& info) {
    // The step has to match the layout that BlendBones reads for the same bone count.
    constexpr size_t kInfluenceSize =
        Bones == 1 ? sizeof(int32_t) : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const uint8_t* influence = static_cast<const uint8_t*>(info.boneInfluences);
    for (int32_t vertex = 0; vertex < info.vertexCount; ++vertex, influence += kInfluenceSize) {
        const uint8_t* source = info.inVertices + static_cast<size_t>(vertex) * info.inStride;
        uint8_t* target = info.outVertices + static_cast<size_t>(vertex) * info.outStride;
        float m[16];
        BlendBones<Bones>(info.cachedPose, influence, m);
        TransformVector(m, source, target, true);
        if constexpr (Kind != kPositions)
            TransformVector(m, source + info.normalOffset, target + info.normalOffset, false);
        if constexpr (Kind == kPositionsNormalsTangents) {
            TransformVector(m, source + info.tangentOffset, target + info.tangentOffset, false);
            // Only three floats of the tangent are transformed; the fourth is carried over
            // unchanged.
            std::memcpy(target + info.tangentOffset + 12, source + info.tangentOffset + 12, sizeof(float));
        }
    }
}

using GenericKernel = void (*)(const SkinMeshInfo&);
// Rows follow BonesIndex and columns follow VertexKind, so a change to either must be made here
// too.
const GenericKernel kGenericKernels[3][3] = {
    {SkinVerticesGeneric<1, kPositions>, SkinVerticesGeneric<1, kPositionsNormals>,
     SkinVerticesGeneric<1, kPositionsNormalsTangents>},
    {SkinVerticesGeneric<2, kPositions>, SkinVerticesGeneric<2, kPositionsNormals>,
     SkinVerticesGeneric<2, kPositionsNormalsTangents>},
    {SkinVerticesGeneric<4, kPositions>, SkinVerticesGeneric<4, kPositionsNormals>,
     SkinVerticesGeneric<4, kPositionsNormalsTangents>}};

// The vector kernels read and write the packed vertex: position, then normal at 12, tangent at 24.
bool HasPackedLayout(const SkinMeshInfo& info, VertexKind kind) {
    // Three floats of position make 12 bytes, three of normal bring it to 24, and four of tangent
    // to 40.
    static constexpr int32_t kPackedStride[3] = {12, 24, 40};
    if (info.inStride != kPackedStride[kind] || info.outStride != kPackedStride[kind])
        return false;
    if (kind != kPositions && info.normalOffset != 12)
        return false;
    return kind != kPositionsNormalsTangents || info.tangentOffset == 24;
}

void Skin(const SkinMeshInfo& info) {
    if (!SkinMeshOptimized(info))
        SkinMeshGeneric(info);
}

} // namespace

void ApplyBlendShapeFrame(int32_t frame, float weight, const SkinMeshInfo& info, uint8_t* output) {
    if (weight <= kBlendShapeEpsilon)
        return;
    // Weights beyond the last frame rely on this limit. With full weights 50 and 100 and a channel
    // at 120, t is 1.4: the earlier frame gets -0.4 and is skipped above, the later one is held at
    // 1.
    weight = std::min(weight, 1.0f);
    const BlendShapeData& data = *info.blendShapes;
    const MeshBlendShape& shape = data.shapes[static_cast<size_t>(frame)];
    // Tangent deltas are added only when the frame has normals as well; a frame with normals alone
    // still moves the normals.
    const bool normalsAndTangents = info.skinTangents && shape.hasNormals && shape.hasTangents;
    const bool normalsOnly = !normalsAndTangents && shape.hasNormals;
    for (uint32_t i = 0; i < shape.vertexCount; ++i) {
        // A frame lists only some vertices, each by its index. The output is a copy of the source,
        // hence the source stride.
        const BlendShapeVertex& delta = data.vertices[shape.firstVertex + i];
        uint8_t* vertex = output + static_cast<size_t>(delta.index) * info.inStride;
        AddScaled(vertex, delta.vertex, weight);
        if (!info.skinNormals)
            continue;
        if (normalsAndTangents || normalsOnly)
            AddScaled(vertex + info.normalOffset, delta.normal, weight);
        if (normalsAndTangents)
            AddScaled(vertex + info.tangentOffset, delta.tangent, weight);
    }
}

void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* output) {
    // The copy must come first, because every frame adds to what is already in the output.
    CopyBytes(output, info.inVertices, SourceBytes(info));
    const BlendShapeData& data = *info.blendShapes;
    for (int32_t channelIndex = 0; channelIndex < info.blendShapeCount; ++channelIndex) {
        const float w = info.blendShapeWeights[channelIndex];
        if (w <= kBlendShapeEpsilon)
            continue;
        const MeshBlendShapeChannel& channel = data.channels[static_cast<size_t>(channelIndex)];
        const int32_t k = channel.frameIndex;
        const int32_t c = channel.frameCount;
        const float* f = data.fullWeights.data();
        // Below its first full weight a channel fades in from the rest pose: 25 against 50 applies
        // the frame at 0.5.
        if (w < f[k] || c == 1) {
            ApplyBlendShapeFrame(k, w / f[k], info, output);
            continue;
        }
        // Finds the first later frame whose full weight reaches w, stopping at the last. With 30,
        // 60 and 100 and w at 80, j is the third frame and t is 20 / 40, so both neighbours apply
        // at 0.5.
        int32_t j = k + 1;
        while (j < k + c - 1 && f[j] < w)
            ++j;
        // Neighbouring frames of one full weight would divide zero by zero: the later one applies.
        const float span = f[j] - f[j - 1];
        const float t = span != 0.0f ? (w - f[j - 1]) / span : 1.0f;
        ApplyBlendShapeFrame(j - 1, 1.0f - t, info, output);
        ApplyBlendShapeFrame(j, t, info, output);
    }
}

bool SkinMeshOptimized(const SkinMeshInfo& info) {
    if (info.skinTangents && !info.skinNormals)
        return false;
    const VertexKind kind = GetVertexKind(info);
    const int32_t bones = BonesIndex(info.bonesPerVertex);
    if (bones < 0 || !HasPackedLayout(info, kind))
        return false;
    // An empty mesh counts as done. Returning here also keeps vertexCount - 1 below from becoming
    // negative.
    if (info.vertexCount <= 0)
        return true;
    Touch(reinterpret_cast<const uint8_t*>(info.cachedPose),
          std::min<size_t>(static_cast<size_t>(info.boneCount) * sizeof(Matrix4x4f), 4096));
    // Starting at the second vertex leaves one vertex fewer to touch, so the reads end within the
    // source.
    Touch(info.inVertices + info.inStride,
          std::min<size_t>(static_cast<size_t>(info.inStride) * (info.vertexCount - 1), 512));
    SkinVerticesKernelTable[bones][kind](info.cachedPose, info.inVertices, info.inVertices + SourceBytes(info),
                                         info.boneInfluences, info.outVertices);
    return true;
}

void SkinMeshGeneric(const SkinMeshInfo& info) {
    const int32_t bones = BonesIndex(info.bonesPerVertex);
    if (bones >= 0)
        kGenericKernels[bones][GetVertexKind(info)](info);
}

void DeformSkinnedMesh(SkinMeshInfo& info) {
    const size_t bytes = SourceBytes(info);
    if (info.boneCount == 0 && info.blendShapeCount == 0) {
        CopyBytes(info.outVertices, info.inVertices, bytes);
        return;
    }
    if (info.blendShapeCount == 0) {
        Skin(info);
        return;
    }
    // At least one byte is requested, so an empty mesh doesn't ask for a block of size zero.
    uint8_t* blended = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, std::max<size_t>(bytes, 1), 16));
    ApplyBlendShapes(info, blended);
    if (info.boneCount > 0) {
        // Redirecting a copy leaves the caller's info pointing at its own vertices rather than at
        // a block about to be freed.
        SkinMeshInfo fromBlended = info;
        fromBlended.inVertices = blended;
        Skin(fromBlended);
    } else {
        CopyBytes(info.outVertices, blended, bytes);
    }
    ORVEX_FREE(kMemVertexData, blended);
}

// Only the pointer is handed over, so the info and its buffers must stay alive until the job has
// run.
void* DeformSkinnedMeshJob(void* info) {
    DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}

} // namespace Orvex
