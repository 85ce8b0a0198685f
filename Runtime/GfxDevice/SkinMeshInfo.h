// Runtime/GfxDevice/SkinMeshInfo.h
#pragma once
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// One skinned mesh's CPU skinning job: where its source vertices, bones and influences are, and
// where the deformed vertices go.
struct SkinMeshInfo {
    const uint8_t* inVertices = nullptr;
    uint8_t* outVertices = nullptr;
    const Matrix4x4f* cachedPose = nullptr;
    const void* boneInfluences = nullptr;
    // Blend-shape weights and the temporary block they are applied into.
    const float* blendShapeWeights = nullptr;
    void* tempMemory = nullptr;
    int32_t inStride = 0;
    int32_t outStride = 0;
    int32_t vertexCount = 0;
    int32_t boneCount = 0;
    int32_t bonesPerVertex = 0;
    int32_t blendShapeCount = 0;
    bool skinNormals = false;
    bool skinTangents = false;

    // Frees the temporary block, which was allocated under the vertex-data label.
    void FreeTempMemory();
};

// The least deformation: the source vertices copied to the output, as many bytes of each as both
// strides hold. The skinned-mesh code installs the full deformation in its place.
void CopySkinnedMeshSource(SkinMeshInfo& info);
// A job of the job scheduler: deforms one record through the installed deformation.
void* SkinMeshJob(void* info);

} // namespace Orvex
