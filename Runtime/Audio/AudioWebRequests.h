// Runtime/Audio/AudioWebRequests.h
#pragma once
// The web requests' side of web clips, which audio sits below: a request's reference count, its
// download so far under its lock, and the clip back-reference. Runtime/Web installs it through
// the module-interface registry; without it no web clip can be made.
#include <cstdint>
#include <string>

namespace Orvex {

class AudioClip;
class WWW;

class AudioWebRequests {
public:
    AudioWebRequests() = default;
    AudioWebRequests(const AudioWebRequests&) = delete;
    AudioWebRequests& operator=(const AudioWebRequests&) = delete;
    virtual ~AudioWebRequests() = default;

    virtual void Retain(WWW& request) = 0;
    virtual void Release(WWW& request) = 0;
    virtual bool IsDone(const WWW& request) = 0;
    // The whole body, once done.
    virtual const uint8_t* GetData(const WWW& request) = 0;
    virtual uint32_t GetSize(const WWW& request) = 0;
    // What arrived so far; read between Lock and Unlock while the download goes on.
    virtual const uint8_t* GetPartialData(const WWW& request) = 0;
    virtual uint32_t GetPartialSize(const WWW& request) = 0;
    virtual void Lock(WWW& request) = 0;
    virtual void Unlock(WWW& request) = 0;
    // 0 to 1; 0 while the expected size is unknown.
    virtual float GetProgress(const WWW& request) = 0;
    virtual std::string GetUrl(const WWW& request) = 0;
    virtual void SetAudioClip(WWW& request, AudioClip* clip) = 0;
};

} // namespace Orvex
