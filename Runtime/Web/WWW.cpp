#include "Runtime/Web/WWW.h"

#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WWWAudioRequests.h"
#include "Runtime/Web/WebContainerHeader.h"
#include "Runtime/Web/iPhoneWWW.h"

#include <cstring>
#include <string_view>

namespace Orvex {

const char kWWWVersionHeader[] = "X-Orvex-Version";
const char kWWWEngineVersion[] = "4.6.5f1";

namespace {

// A CR or LF would end the header line early and let the rest pass as headers of its own.
bool IsSafeHeaderText(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

WWWHeaders RequestHeaders(const char* url, const WWWHeaders& given) {
    WWWHeaders headers;
    for (const auto& [name, value] : given) {
        if (IsSafeHeaderText(name) && IsSafeHeaderText(value))
            headers[name] = value;
        else
            ReportErrorFormat(0, "WWW: the header \"%s\" holds a line break or NUL and is not sent",
                              std::string(name.c_str()).c_str());
    }
    if (std::strncmp(url, "http", 4) == 0)
        headers[kWWWVersionHeader] = kWWWEngineVersion;
    return headers;
}

// After Update, and never in the frame it was queued.
constexpr int32_t kDonePollMode = DelayedCallManager::kRunAfterUpdate | DelayedCallManager::kWaitForNextFrame;

// The record behind CallWhenDone.
struct WWWDoneCallback {
    WWW* request;
    WWW::DoneFunction completion;
    int32_t objectID;
    void* userData;
    WWW::DoneCleanup cleanup;
};

int32_t IsRecord(void* userData, void* record) {
    return userData == record ? 1 : 0;
}

void DestroyRecord(void* userData) {
    auto* record = static_cast<WWWDoneCallback*>(userData);
    record->request->Release();
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    delete record;
}

void PollDone(Object* object, void* userData) {
    auto* record = static_cast<WWWDoneCallback*>(userData);
    if (!record->request->IsDone())
        return;
    record->completion(object, record->userData);
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayed(PPtr<Object>(record->objectID), &PollDone, &IsRecord, record);
}

// Registered here, where every program with web requests links, so web clips always find the door.
RegisterRuntimeInitializeAndCleanup s_AudioRequestCallbacks(&InstallWWWAudioRequests, &RemoveWWWAudioRequests);

} // namespace

void WWW::CallWhenDone(WWW* request, DoneFunction completion, int32_t objectID, void* userData,
                       DoneCleanup cleanup) {
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr) {
        if (cleanup != nullptr)
            cleanup(userData);
        return;
    }
    request->Retain();
    auto* record = new WWWDoneCallback{request, completion, objectID, userData, cleanup};
    calls->CallDelayed(&PollDone, PPtr<Object>(objectID), 0.0f, record, -1.0f, &DestroyRecord, kDonePollMode);
}

WWW::DoneFunction WWW::GetDonePoll() {
    return &PollDone;
}

WWW* WWW::Create(const char* url, const void* postData, int32_t postLength, const WWWHeaders& headers,
                 bool cached, int32_t cacheVersion, uint32_t requestedCRC) {
    return new iPhoneWWW(url, postData, postLength, RequestHeaders(url, headers), cached, cacheVersion,
                         requestedCRC);
}

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t requestedCRC)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_RequestedCRC(requestedCRC) {}

WWW::~WWW() {
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

void WWW::Retain() {
    m_ReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

void WWW::Release() {
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool WWW::IsDone() const {
    return m_WebStream != nullptr ? m_WebStream->IsDone() : IsRequestDone();
}

const char* WWW::GetError() const {
    // A container that fails after its download is the request's failure too.
    if (m_Error.empty() && m_WebStream != nullptr && m_WebStream->HasFailed())
        m_Error = m_WebStream->GetError();
    return m_Error.empty() ? nullptr : m_Error.c_str();
}

bool WWW::IsCached() const {
    return m_WebStream != nullptr ? m_WebStream->IsCached() : m_Cached;
}

void WWW::SetThreadPriority(int32_t priority) {
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetWorkerPriority(priority);
}

void WWW::FeedWebStreamFromPartialData(bool finished) {
    if (!m_HeaderExamined) {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const uint32_t size = GetPartialSize();
        WebContainerHeader header;
        const WebContainerHeader::ParseResult result =
            data != nullptr ? header.Parse(data, data + size) : WebContainerHeader::kNeedMoreData;
        UnlockPartialData();
        // A container whose header is damaged or cut short fails rather than pass as a plain body.
        const bool unreadable = result == WebContainerHeader::kInvalid ||
                                (finished && result == WebContainerHeader::kNeedMoreData);
        if (unreadable) {
            m_HeaderExamined = true;
            if (header.hasSignature)
                SetError(WebContainerHeader::kUnreadableError);
        } else if (result == WebContainerHeader::kParsed) {
            const std::string url = m_Cached ? GetUrl() : std::string();
            m_WebStream = new OrvexWebStream(m_Cached ? url.c_str() : nullptr, m_Cached ? m_CacheVersion : 0,
                                             m_RequestedCRC);
            m_WebStream->SetWorkerPriority(m_ThreadPriority);
            m_WebStream->Retain();
            m_HeaderExamined = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const uint8_t* data = GetPartialData();
    const uint32_t size = GetPartialSize();
    m_WebStream->Feed(data != nullptr ? data + m_BytesFed : nullptr, size - m_BytesFed, finished);
    m_BytesFed = size;
    UnlockPartialData();
}

} // namespace Orvex
