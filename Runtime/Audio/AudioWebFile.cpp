/*
 * Serves the sound kit's file reads out of a web download that may still be growing. Open makes a
 * handle that ties the request to a read position and to a size estimated once from the progress
 * at that moment. Read and Seek look up the request interface anew, take the request's lock and
 * move the position within the bytes that have arrived, and Close frees the handle.
 */
#include "Runtime/Audio/AudioWebFile.h"

#include "Runtime/Audio/AudioWebRequests.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex {
namespace {

using namespace SoundKit;

constexpr uint32_t kUnknownSize = std::numeric_limits<uint32_t>::max();

// Holds the request's lock for the scope.
class LockedRequest {
public:
    LockedRequest(AudioWebRequests& requests, WWW& request) : m_Requests(requests), m_Request(request) {
        m_Requests.Lock(m_Request);
    }
    ~LockedRequest() { m_Requests.Unlock(m_Request); }
    LockedRequest(const LockedRequest&) = delete;
    LockedRequest& operator=(const LockedRequest&) = delete;

private:
    AudioWebRequests& m_Requests;
    WWW& m_Request;
};

} // namespace

// For example, 5000 bytes at a progress of 0.25 give 20000. A progress of 0 divides to infinity,
// or to NaN when nothing has arrived, and the finite test catches both; the range test must come
// before the cast, which is undefined for a value that does not fit.
uint32_t AudioWebFile::EstimateSize(uint32_t downloaded, float progress) {
    const double size = double(downloaded) / double(progress);
    if (!std::isfinite(size) || size < 0.0 || size > double(kUnknownSize))
        return kUnknownSize;
    return uint32_t(size);
}

Result AudioWebFile::Open(const char* name, int, uint32_t* fileSize, void** handle, void**) {
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    // The kit passes the request as the file name.
    WWW* request = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (!request || !requests || !fileSize || !handle)
        return kErrInvalidParam;
    LockedRequest lock(*requests, *request);
    const uint32_t downloaded = requests->GetPartialSize(*request);
    // With no bytes yet there is nothing to estimate from, so no handle is made and the outputs
    // stay untouched.
    if (downloaded == 0)
        return kErrNotReady;
    const uint32_t size = EstimateSize(downloaded, requests->GetProgress(*request));
    *fileSize = size;
    *handle = new AudioWebFile(*request, size);
    return kOk;
}

Result AudioWebFile::Close(void* handle, void*) {
    delete static_cast<AudioWebFile*>(handle);
    return kOk;
}

Result AudioWebFile::Read(void* handle, void* buffer, uint32_t count, uint32_t* bytesRead, void*) {
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    auto* file = static_cast<AudioWebFile*>(handle);
    if (!requests || !file || !buffer || !bytesRead)
        return kErrInvalidParam;
    LockedRequest lock(*requests, file->m_Request);
    const uint32_t downloaded = requests->GetPartialSize(file->m_Request);
    *bytesRead = 0;
    // Must precede the unsigned subtraction below, which would wrap to a huge count.
    if (downloaded < file->m_Position)
        return kErrNotReady;
    const uint32_t copied = std::min(downloaded - file->m_Position, count);
    if (copied != 0)
        std::memcpy(buffer, requests->GetPartialData(file->m_Request) + file->m_Position, copied);
    file->m_Position += copied;
    *bytesRead = copied;
    // A short read still delivers its bytes: 100 asked with 60 left copies 60, advances by 60 and
    // returns the end-of-file code.
    return copied < count ? kErrFileEof : kOk;
}

Result AudioWebFile::Seek(void* handle, uint32_t position, void*) {
    AudioWebRequests* requests = FindModuleInterface<AudioWebRequests>();
    auto* file = static_cast<AudioWebFile*>(handle);
    if (!requests || !file)
        return kErrInvalidParam;
    LockedRequest lock(*requests, file->m_Request);
    // A position equal to the bytes downloaded is accepted; a read there copies nothing.
    if (position > requests->GetPartialSize(file->m_Request) || position > file->m_Size)
        return kErrFileCouldNotSeek;
    file->m_Position = position;
    return kOk;
}

} // namespace Orvex
