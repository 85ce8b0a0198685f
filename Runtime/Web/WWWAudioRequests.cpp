// Web clips reach web requests through the door audio declares below this area.
#include "Runtime/Web/WWWAudioRequests.h"

#include "Runtime/Audio/AudioWebRequests.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Web/WWW.h"

namespace Orvex {
namespace {

class WWWAudioRequests : public AudioWebRequests {
public:
    void Retain(WWW& request) override { request.Retain(); }
    void Release(WWW& request) override { request.Release(); }
    bool IsDone(const WWW& request) override { return request.IsDone(); }
    const uint8_t* GetData(const WWW& request) override { return request.GetData(); }
    uint32_t GetSize(const WWW& request) override { return request.GetSize(); }
    const uint8_t* GetPartialData(const WWW& request) override { return request.GetPartialData(); }
    uint32_t GetPartialSize(const WWW& request) override { return request.GetPartialSize(); }
    void Lock(WWW& request) override { request.LockPartialData(); }
    void Unlock(WWW& request) override { request.UnlockPartialData(); }
    float GetProgress(const WWW& request) override { return request.GetProgress(); }
    std::string GetUrl(const WWW& request) override { return request.GetUrl(); }
    void SetAudioClip(WWW& request, AudioClip* clip) override { request.SetAudioClip(clip); }
};

WWWAudioRequests g_AudioRequests;

} // namespace

void InstallWWWAudioRequests() {
    InstallModuleInterface<AudioWebRequests>(&g_AudioRequests);
}

void RemoveWWWAudioRequests() {
    InstallModuleInterface<AudioWebRequests>(nullptr);
}

} // namespace Orvex
