#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

void SkinMeshInfo::FreeTempMemory() {
    if (tempMemory == nullptr)
        return;
    ORVEX_FREE(kMemVertexData, tempMemory);
    tempMemory = nullptr;
}

void CopySkinnedMeshSource(SkinMeshInfo& info) {
    if (info.inVertices == nullptr || info.outVertices == nullptr || info.vertexCount <= 0)
        return;
    if (info.inStride == info.outStride) {
        std::memcpy(info.outVertices, info.inVertices, static_cast<size_t>(info.inStride) * info.vertexCount);
        return;
    }
    const size_t copied = static_cast<size_t>(std::min(info.inStride, info.outStride));
    for (int32_t vertex = 0; vertex < info.vertexCount; ++vertex)
        std::memcpy(info.outVertices + static_cast<size_t>(vertex) * info.outStride,
                    info.inVertices + static_cast<size_t>(vertex) * info.inStride, copied);
}

void* SkinMeshJob(void* info) {
    GetModuleInterface<GfxDeviceUpcalls>().DeformSkinnedMesh(*static_cast<SkinMeshInfo*>(info));
    return nullptr;
}

} // namespace Orvex
