/*
 * Manages the scratch block of a skinning record and runs its deformation. SkinMeshJob passes the
 * record to the installed deformation through GfxDeviceUpcalls, while CopySkinnedMeshSource is a
 * plain copy that reads neither bones nor weights.
 */
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

void SkinMeshInfo::AllocateTempMemory() {
    const size_t matrixBytes = static_cast<size_t>(std::max(boneCount, 0)) * sizeof(Matrix4x4f);
    const size_t size = matrixBytes + static_cast<size_t>(std::max(blendShapeCount, 0)) * sizeof(float);
    if (size == 0)
        return;
    uint8_t* block = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemVertexData, size, 64));
    tempMemory = block;
    if (boneCount > 0)
        cachedPose = reinterpret_cast<Matrix4x4f*>(block);
    // The weights start right behind the matrices, so both pointers share one allocation and only
    // tempMemory is freed.
    if (blendShapeCount > 0)
        blendShapeWeights = reinterpret_cast<float*>(block + matrixBytes);
}

void SkinMeshInfo::FreeTempMemory() {
    if (tempMemory == nullptr)
        return;
    ORVEX_FREE(kMemVertexData, tempMemory);
    tempMemory = nullptr;
    cachedPose = nullptr;
    blendShapeWeights = nullptr;
}

void CopySkinnedMeshSource(SkinMeshInfo& info) {
    if (info.inVertices == nullptr || info.outVertices == nullptr || info.vertexCount <= 0)
        return;
    if (info.inStride == info.outStride) {
        std::memcpy(info.outVertices, info.inVertices, static_cast<size_t>(info.inStride) * info.vertexCount);
        return;
    }
    // With strides 12 and 24, 12 bytes of each vertex are written and the other 12 of the output
    // keep what they held.
    const size_t copied = static_cast<size_t>(std::min(info.inStride, info.outStride));
    for (int32_t vertex = 0; vertex < info.vertexCount; ++vertex)
        std::memcpy(info.outVertices + static_cast<size_t>(vertex) * info.outStride,
                    info.inVertices + static_cast<size_t>(vertex) * info.inStride, copied);
}

void* SkinMeshJob(void* info) {
    // The untyped pointer must be a SkinMeshInfo that stays alive until the job has run.
    GetModuleInterface<GfxDeviceUpcalls>().DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}

} // namespace Orvex
