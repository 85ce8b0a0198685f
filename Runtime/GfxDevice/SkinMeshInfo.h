// Runtime/GfxDevice/SkinMeshInfo.h
#pragma once
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;
struct BlendShapeData;
class GPUSkinningInfo;

// One skinned mesh's deformation: where its source vertices, bones, influences and blend shapes
// are, and where the deformed vertices go. The position sits at offset 0 of a vertex.
struct SkinMeshInfo {
    const uint8_t* inVertices = nullptr;
    uint8_t* outVertices = nullptr;
    // Bone matrices and blend-shape weights live in the temporary block.
    Matrix4x4f* cachedPose = nullptr;
    const void* boneInfluences = nullptr;
    float* blendShapeWeights = nullptr;
    const BlendShapeData* blendShapes = nullptr;
    void* tempMemory = nullptr;
    int32_t inStride = 0;
    int32_t outStride = 0;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    int32_t vertexCount = 0;
    int32_t boneCount = 0;
    // 1, 2 or 4; influences are one int32 index, a BoneInfluence2 or a BoneInfluence per vertex.
    int32_t bonesPerVertex = 0;
    int32_t blendShapeCount = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    // Deformed by the device on the GPU through its record instead of by a CPU job.
    bool skinOnGPU = false;
    GPUSkinningInfo* gpuSkinning = nullptr;

    // One 64-byte aligned block for boneCount matrices followed by blendShapeCount weights, under
    // the vertex-data label; nothing when both counts are 0.
    void AllocateTempMemory();
    void FreeTempMemory();
};

// The least deformation: the source vertices copied to the output, as many bytes of each as both
// strides hold. The skinned-mesh code installs the full deformation in its place.
void CopySkinnedMeshSource(SkinMeshInfo& info);
// A job of the job scheduler: deforms one record through the installed deformation.
void* SkinMeshJob(void* info);

} // namespace Orvex
