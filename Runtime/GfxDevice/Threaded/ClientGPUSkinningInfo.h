// Runtime/GfxDevice/Threaded/ClientGPUSkinningInfo.h
#pragma once
#include "Runtime/GfxDevice/GPUSkinningInfo.h"

namespace Orvex {

// The client's wrapper of the real device's GPU skinning object; its destination is the client's
// own vertex buffer, whose real buffer the skinning object is given when it skins.
class ClientGPUSkinningInfo : public GPUSkinningInfo {
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : m_Real(real) {}
    GPUSkinningInfo* GetReal() const { return m_Real; }

private:
    GPUSkinningInfo* m_Real;
};

} // namespace Orvex
