/*
 * Turns a URL request into a connection of the shell's HTTP service and keeps the state its events
 * report. The constructor passes this as the opaque pointer, and the free report functions at the
 * end cast it back and hand the event to the matching method. Received bytes stay with the
 * connection, so GetData and GetSize ask it at every call, while progress, errors and the finished
 * flag are held here. Data, failure and finish events also feed the web stream.
 */
#include "Runtime/Web/iPhoneWWW.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Device/PlatformShims.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WWWConnectionServices.h"

#include <algorithm>
#include <cstdio>

namespace Orvex {

namespace {

// Floor for the elapsed time, so a report right after the start neither divides by zero nor gives
// an absurd rate.
constexpr double kShortestElapsedSeconds = 0.1;
constexpr char kNoConnection[] = "Web requests are not available: no HTTP connection is installed";

iPhoneWWW& Request(void* request) {
    return *static_cast<iPhoneWWW*>(request);
}

} // namespace

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int32_t postLength, const WWWHeaders& headers,
                     bool cached, int32_t cacheVersion, uint32_t requestedCRC)
    : WWW(cached, cacheVersion, requestedCRC), m_StartTime(GetElapsedRealtime()) {
    WWWConnectionServices& connections = GetModuleInterface<WWWConnectionServices>();
    const URLHeaderList dictionary = HeaderDictionaryFromMap(headers);
    // Null data or a length below 1 makes a GET, so a non-null buffer of length 0 is not posted.
    m_Connection = postData != nullptr && postLength >= 1
                       ? connections.CreatePost(this, dictionary, url, postData, postLength)
                       : connections.CreateGet(this, dictionary, url);
    // Marked done at once, since no event will arrive to end the request; the methods that use the
    // connection test it for null.
    if (m_Connection == nullptr) {
        m_Done = true;
        m_ConnectionError = kNoConnection;
    }
}

iPhoneWWW::~iPhoneWWW() {
    if (m_Connection != nullptr)
        GetModuleInterface<WWWConnectionServices>().Destroy(m_Connection);
}

const uint8_t* iPhoneWWW::GetData() const {
    return m_Connection != nullptr ? GetModuleInterface<WWWConnectionServices>().GetData(m_Connection)
                                   : nullptr;
}

uint32_t iPhoneWWW::GetSize() const {
    if (m_Connection == nullptr)
        return 0;
    return static_cast<uint32_t>(GetModuleInterface<WWWConnectionServices>().GetDataLength(m_Connection));
}

void iPhoneWWW::Cancel() {
    if (!m_Done && m_Connection != nullptr)
        GetModuleInterface<WWWConnectionServices>().Abort(m_Connection);
}

float iPhoneWWW::GetProgress() const {
    // Done counts as complete even after a failure. Until then an expected length of 0 gives 0
    // instead of a division by zero.
    if (m_Done)
        return 1.0f;
    if (m_ExpectedLength == 0)
        return 0.0f;
    return static_cast<float>(GetSize()) / static_cast<float>(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress() const {
    return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress);
}

const char* iPhoneWWW::GetError() const {
    // A connection error takes precedence over the base class's. The pointer leads into
    // m_ConnectionError and holds only until that string changes.
    return m_ConnectionError.empty() ? WWW::GetError() : m_ConnectionError.c_str();
}

std::string iPhoneWWW::GetUrl() const {
    return m_Connection != nullptr ? GetModuleInterface<WWWConnectionServices>().GetUrl(m_Connection) : "";
}

void iPhoneWWW::BlockUntilDone() {
    if (m_WebStream != nullptr)
        m_WebStream->WaitAndUpdate();
}

uint32_t iPhoneWWW::GetExpectedLength() const {
    // The length from the response wins; when that is 0, the web stream's complete size stands in.
    if (m_ExpectedLength != 0)
        return m_ExpectedLength;
    return m_WebStream != nullptr ? m_WebStream->GetCompleteFileSize() : 0;
}

void iPhoneWWW::ReportResponse(uint32_t expectedLength, const char* headerText) {
    m_ResponseReceived = true;
    m_ExpectedLength = expectedLength;
    // A null text keeps the headers of an earlier response.
    if (headerText != nullptr)
        m_ResponseHeaderText = headerText;
}

// The status goes into 9 bytes, so it keeps at most 8 characters with its colon and blank.
void iPhoneWWW::ReportStatusError(int32_t status, const char* statusText) {
    m_Done = true;
    char prefix[9];
    // Status 404 with the text "Not Found" gives "404: Not Found"; a null text leaves just the
    // prefix.
    std::snprintf(prefix, sizeof(prefix), "%d: ", status);
    m_ConnectionError = std::string(prefix) + (statusText != nullptr ? statusText : "");
}

// With nothing received the rate is 0 and the estimate is not finite.
void iPhoneWWW::ReportDataReceived(uint32_t received, uint32_t expectedLength) {
    const double elapsed = std::max(GetElapsedRealtime() - m_StartTime, kShortestElapsedSeconds);
    const double rate = static_cast<double>(received) / elapsed;
    const double remaining =
        std::max(static_cast<double>(expectedLength) - static_cast<double>(received), 0.0);
    // With 300 of 1200 bytes after 1.5 seconds, the rate is 200 and the remaining 900 bytes give
    // 4.5 seconds.
    m_RemainingTime = remaining / rate;
    FeedWebStream(false);
}

void iPhoneWWW::ReportUploadProgress(uint32_t written, uint32_t expected) {
    m_UploadProgress = static_cast<float>(written) / static_cast<float>(expected);
}

void iPhoneWWW::ReportFailure(const char* error) {
    m_Done = true;
    // A null error leaves the string empty, and GetError then falls back to the base class.
    m_ConnectionError = error != nullptr ? error : "";
    FeedWebStream(true);
}

void iPhoneWWW::ReportFinished() {
    m_Done = true;
    FeedWebStream(true);
}

void WWWReportResponse(void* request, int32_t, uint32_t expectedLength, const char* headerText) {
    Request(request).ReportResponse(expectedLength, headerText);
}

void WWWReportStatusError(void* request, int32_t status, const char* statusText) {
    Request(request).ReportStatusError(status, statusText);
}

void WWWReportDataReceived(void* request, uint32_t received, uint32_t expectedLength) {
    Request(request).ReportDataReceived(received, expectedLength);
}

void WWWReportUploadProgress(void* request, uint32_t written, uint32_t expected) {
    Request(request).ReportUploadProgress(written, expected);
}

void WWWReportFailure(void* request, const char* error) {
    Request(request).ReportFailure(error);
}

void WWWReportFinished(void* request) {
    Request(request).ReportFinished();
}

} // namespace Orvex
