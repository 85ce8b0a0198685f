// Runtime/GfxDevice/Threaded/ThreadedDisplayList.h
#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/Threaded/GfxDisplayList.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class DisplayListContext;
class GfxCommandReader;
class GfxCommandWriter;
class GfxDeviceClient;

// The client's display list: a copy of the recorded commands with the places where material
// values are refreshed at each call, and the fog and shader state the recording left behind.
class ThreadedDisplayList : public GfxDisplayList {
public:
    // Built from the recording the client has just closed.
    ThreadedDisplayList(GfxDeviceClient& client, const DisplayListContext& context);

    void Call() override;
    // The render thread's half of a call: the values written after code 10118 go into the bytes.
    void ReadPatchValues(GfxCommandReader& reader);

    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Bytes.size()); }

protected:
    // Releases the lists called while this one was recorded.
    ~ThreadedDisplayList() override;

private:
    void WriteValues(GfxCommandWriter& writer) const;
    void PatchBytes(std::vector<uint8_t>& bytes, const GfxPatchInfo& patches) const;
    void UpdateClientState();

    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Bytes;
    GfxPatchInfo m_Patches;
    std::vector<uint8_t> m_FogBytes;
    GfxPatchInfo m_FogPatches;
    bool m_ShadersSet = false;
    bool m_ShaderActive[GfxDevice::kShaderStageCount] = {};
    int32_t m_FogOffset = -1;
    std::vector<ThreadedDisplayList*> m_CalledLists;
};

} // namespace Orvex
