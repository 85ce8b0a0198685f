// Platform/Http/HttpHandle.h
#pragma once
#include "Platform/Http/HttpMessage.h"

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

namespace Orvex {

// One transfer handle of the library set up the way every web request of the system is made:
// protocols, redirects, headers, method and body, time-outs, the exchange's limits, the local end
// point and the trust anchors. Seen only by the layer's own sources.
class HttpHandle {
public:
    HttpHandle();
    ~HttpHandle();
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;

    // False when the library could not be started.
    bool IsValid() const { return m_Easy != nullptr; }
    CURL* Get() const { return m_Easy.get(); }

    // The request and the anchors are read while the transfer runs, so both outlive it. Anchors
    // given as PEM text are trusted besides the system's roots; certificates are always verified.
    void Configure(const URLRequest& request, const std::string& trustAnchorsPEM);
    // The library's own words for the failure, which name its cause, or the redirect refused.
    void FillError(URLError& error, CURLcode code) const;
    // The transfer was stopped because a redirect left the request's origin.
    bool LeftOrigin() const { return m_LeftOrigin; }
    // Each header line of each answer, as it arrives. False, for a request whose redirects stay on
    // its origin, at a redirect's Location on another origin: the header callback then stops the
    // transfer before the library follows it, so nothing connects to the other host.
    bool AcceptsHeaderLine(std::string_view line);
    // Status, Content-Length and the address the redirects ended at.
    void FillResponse(URLResponse& response) const;

private:
    struct EasyDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    // Runs before each request goes out, after its connection is made: should a redirect reach
    // another origin past the header check, the transfer stops before a byte of it is sent.
    static int StayOnOrigin(void* handle, char* remoteAddress, char* localAddress, int remotePort, int localPort);

    std::unique_ptr<CURL, EasyDeleter> m_Easy;
    std::unique_ptr<curl_slist, ListDeleter> m_Headers;
    char m_Message[CURL_ERROR_SIZE] = {};
    std::string m_Origin;
    bool m_Secure = false;
    bool m_StayOnOrigin = false;
    bool m_LeftOrigin = false;
    bool m_LeftHttps = false;
    // The status of the answer whose header lines arrive.
    int32_t m_Status = 0;
};

// Whether adding bytes to those held would pass the cap (0 or less: no cap).
bool HttpExceedsCap(int64_t cap, size_t held, size_t adding);
// Appends the "Name: value" line to the headers; other lines are left out.
void HttpAppendHeaderLine(std::string_view line, URLHeaderList& headers);
// The status code of an "HTTP/x y reason" line; 0 when it names none.
int32_t HttpParseStatus(std::string_view statusLine);
bool HttpIsBlankLine(std::string_view line);

} // namespace Orvex
