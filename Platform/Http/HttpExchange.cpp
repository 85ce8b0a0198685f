#include "Platform/Http/HttpExchange.h"

#include "Platform/AppFramework/TerminationSignals.h"
#include "Platform/Http/HttpHandle.h"

namespace Orvex {

const int32_t HttpExchange::kFileUnreadableCode = CURLE_FILE_COULDNT_READ_FILE;
const int32_t HttpExchange::kBodyTooLargeCode = CURLE_FILESIZE_EXCEEDED;
const int32_t HttpExchange::kTimedOutCode = CURLE_OPERATION_TIMEDOUT;

namespace {

// What the library hands over while the exchange runs: the answer's body, refused past the
// request's cap, and the final response's headers.
struct Received {
    std::vector<uint8_t> body;
    int64_t cap = 0;
    bool overflowed = false;
    URLHeaderList headers;
    HttpHandle* handle = nullptr;
};

size_t AppendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* received = static_cast<Received*>(userData);
    if (HttpExceedsCap(received->cap, received->body.size(), size * count)) {
        received->overflowed = true;
        return 0;
    }
    received->body.insert(received->body.end(), bytes, bytes + size * count);
    return size * count;
}

// Each status line starts a new response (a redirect or an interim answer), so only the final
// response's headers stay.
size_t CollectHeader(char* bytes, size_t size, size_t count, void* userData) {
    auto* received = static_cast<Received*>(userData);
    const std::string_view line(bytes, size * count);
    if (!received->handle->AcceptsHeaderLine(line))
        return 0;
    if (line.starts_with("HTTP/"))
        received->headers.clear();
    else
        HttpAppendHeaderLine(line, received->headers);
    return line.size();
}

// The library calls this at least once a second while it waits, and at once after a signal
// interrupts its wait.
int StopOnTermination(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return TerminationSignals::WasReceived() ? 1 : 0;
}

} // namespace

bool HttpExchange::Perform(const URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                           URLError& error, const std::string& trustAnchorsPEM) {
    HttpHandle handle;
    if (!handle.IsValid()) {
        error.code = CURLE_FAILED_INIT;
        error.description = curl_easy_strerror(CURLE_FAILED_INIT);
        return false;
    }
    CURL* curl = handle.Get();
    Received received;
    received.cap = request.maxBodyBytes;
    received.handle = &handle;
    handle.Configure(request, trustAnchorsPEM);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopOnTermination);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        if (received.overflowed) {
            error.code = CURLE_FILESIZE_EXCEEDED;
            error.description = curl_easy_strerror(CURLE_FILESIZE_EXCEEDED);
        } else if (result == CURLE_ABORTED_BY_CALLBACK && !handle.LeftOrigin()) {
            error.code = result;
            error.description = "the run is ending";
        } else {
            handle.FillError(error, result);
        }
        return false;
    }
    response = URLResponse();
    handle.FillResponse(response);
    response.headers = std::move(received.headers);
    data = std::move(received.body);
    return true;
}

} // namespace Orvex
