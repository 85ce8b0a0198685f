// Runtime/Web/WWW.h
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace Orvex {

class AudioClip;
class Object;
class OrvexWebStream;

using WWWHeaders = std::map<std::string, std::string>;

// The engine's one way to fetch or post a URL. While the body arrives its first bytes are
// examined; a web container is fed, as it comes, to a web stream whose worker makes its files.
// Held by reference count; the last Release deletes the request, from any thread.
class WWW {
public:
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // Post data of length 0, or none, makes a GET. URLs starting "http" carry the engine's version
    // header in place of any the caller gave. Count 1.
    static WWW* Create(const char* url, const void* postData, int32_t postLength, const WWWHeaders& headers,
                       bool cached, int32_t cacheVersion, uint32_t requestedCRC);

    using DoneFunction = void (*)(Object* object, void* userData);
    using DoneCleanup = void (*)(void* userData);

    // Polls the request after every Update from the next frame on, holding a reference, for the
    // object of the instance ID; once it is done, calls the completion with (object, userData) and
    // stops. Stopping, or the object's going, releases the request and calls the clean-up.
    static void CallWhenDone(WWW* request, DoneFunction completion, int32_t objectID, void* userData,
                             DoneCleanup cleanup);
    // The poll's delayed call, by which its owner's waits are cancelled.
    static DoneFunction GetDonePoll();

    void Retain();
    void Release();
    // With a web stream, whether the stream is; otherwise whether the request is.
    bool IsDone() const;

    virtual const uint8_t* GetData() const = 0;
    virtual const uint8_t* GetPartialData() const = 0;
    virtual uint32_t GetSize() const = 0;
    virtual uint32_t GetPartialSize() const = 0;
    virtual double GetETA() const = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() const = 0;
    virtual float GetUploadProgress() const = 0;
    // Null while there is none.
    virtual const char* GetError() const;
    virtual void SetError(const std::string& error) { m_Error = error; }
    virtual std::string GetUrl() const = 0;
    virtual std::string GetResponseHeaders() const { return m_ResponseHeaders; }
    virtual bool IsDataReady() const = 0;
    virtual void BlockUntilDone() = 0;
    virtual int32_t GetAccessFlag() const { return 1; }
    virtual int32_t GetType() const = 0;
    virtual OrvexWebStream* GetWebStream() const { return m_WebStream; }
    virtual bool IsCached() const;
    virtual void SetThreadPriority(int32_t priority);
    virtual bool IsRequestDone() const = 0;
    virtual void FeedWebStream(bool finished) = 0;
    virtual uint32_t GetExpectedLength() const = 0;

    // The clip that streams from this request, which sets it and clears it when it goes.
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

protected:
    WWW(bool cached, int32_t cacheVersion, uint32_t requestedCRC);
    virtual ~WWW();

    // Examines the body's start until it is known whether it is a container, then feeds the stream
    // what it has not had yet.
    void FeedWebStreamFromPartialData(bool finished);

    OrvexWebStream* m_WebStream = nullptr;
    bool m_HeaderExamined = false;
    uint32_t m_BytesFed = 0;
    // Also takes a failed container's error when first asked.
    mutable std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    uint32_t m_RequestedCRC;
    int32_t m_ThreadPriority = 2;
    std::string m_ResponseHeaders;

private:
    AudioClip* m_AudioClip = nullptr;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// The engine version every request to an "http" URL announces.
extern const char kWWWVersionHeader[];
extern const char kWWWEngineVersion[];

} // namespace Orvex
