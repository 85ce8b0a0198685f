// Runtime/GfxDevice/GPUSkinningInfo.h
#pragma once
#include <cstdint>

namespace Orvex {

class VBO;

// A skinned mesh's skinning on the GPU: a device that can skin there makes its own kind, and the
// renderer sets where the deformed vertices go before each skin.
class GPUSkinningInfo {
public:
    GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;
    virtual ~GPUSkinningInfo() = default;

    void SetDestinationVBO(VBO* destination) { m_Destination = destination; }
    VBO* GetDestinationVBO() const { return m_Destination; }

private:
    VBO* m_Destination = nullptr;
};

} // namespace Orvex
