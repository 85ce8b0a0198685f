#include "Runtime/Platform/URLConnection.h"

#include "Platform/AppFramework/OperationQueue.h"
#include "Runtime/Core/Utilities/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string_view>

namespace Orvex {

namespace {

// A redirect never leaves the web, whatever the first request may name.
constexpr char kRequestProtocols[] = "http,https,ftp,file";
constexpr char kRedirectProtocols[] = "http,https";
constexpr long kMaxRedirects = 16;

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// The library's global set-up is not safe to race, so it runs once for the process.
bool InitializeCurlOnce() {
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] { initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return initialized;
}

size_t AppendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* data = static_cast<std::vector<uint8_t>*>(userData);
    data->insert(data->end(), bytes, bytes + size * count);
    return size * count;
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Each status line starts a new response (a redirect or an interim answer), so only the final
// response's headers stay.
size_t CollectHeader(char* bytes, size_t size, size_t count, void* userData) {
    auto* headers = static_cast<URLHeaderList*>(userData);
    const std::string_view line(bytes, size * count);
    if (line.starts_with("HTTP/")) {
        headers->clear();
        return line.size();
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        headers->emplace_back(std::string(TrimSpaces(line.substr(0, colon))),
                              std::string(TrimSpaces(line.substr(colon + 1))));
    return line.size();
}

// The library would add "Expect: 100-continue" to large bodies and wait for a reply servers
// rarely send; an empty "Expect:" suppresses it.
CurlList MakeHeaderList(const URLHeaderList& headers) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) {
        const std::string line = name + ": " + value;
        if (curl_slist* grown = curl_slist_append(list, line.c_str()))
            list = grown;
    }
    return CurlList(list);
}

void SetMethodAndBody(CURL* handle, const URLRequest& request) {
    const std::string& method = request.method;
    if (method == "HEAD") {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        return;
    }
    if (method != "GET" || !request.body.empty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }
    if (method != "GET" && method != "POST" && !method.empty())
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
}

// Progress below one byte a second for the whole timeout counts as no progress.
void SetTimeout(CURL* handle, double seconds) {
    if (!(seconds > 0.0))
        return;
    const long whole = seconds >= 1.0e6 ? 1000000L : std::max(1L, std::lround(seconds));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, whole * 1000L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, whole);
}

void FillError(URLError& error, CURLcode code, const char* message) {
    error.code = static_cast<int32_t>(code);
    error.description = message[0] != '\0' ? message : curl_easy_strerror(code);
}

void FillResponse(CURL* handle, URLResponse& response) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int32_t>(status);
    char* effectiveURL = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effectiveURL) == CURLE_OK &&
        effectiveURL != nullptr)
        response.url = effectiveURL;
}

} // namespace

bool URLConnection::SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                           std::vector<uint8_t>& data, URLError& error) {
    CurlHandle handle(InitializeCurlOnce() ? curl_easy_init() : nullptr);
    if (handle == nullptr) {
        ReportError(0, "URL connection: the transfer library could not be started");
        FillError(error, CURLE_FAILED_INIT, "");
        return false;
    }
    CURL* curl = handle.get();
    char message[CURL_ERROR_SIZE] = {};
    URLResponse received;
    std::vector<uint8_t> body;
    const CurlList headers = MakeHeaderList(request.headers);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kRequestProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received.headers);
    SetMethodAndBody(curl, request);
    SetTimeout(curl, request.timeoutSeconds);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        FillError(error, result, message);
        return false;
    }
    FillResponse(curl, received);
    response = std::move(received);
    data = std::move(body);
    return true;
}

void URLConnection::CustomSendAsynchronousRequest(const URLRequest& request, OperationQueue& queue,
                                                  CompletionHandler completion) {
    queue.AddOperation([request, completion = std::move(completion)] {
        URLResponse response;
        std::vector<uint8_t> data;
        URLError error;
        const bool answered = SendSynchronousRequest(request, response, data, error);
        if (!completion)
            return;
        if (answered)
            completion(&response, &data, nullptr);
        else
            completion(nullptr, nullptr, &error);
    });
}

} // namespace Orvex
