/*
 * Carries the engine's web requests over URL connections, behind flat functions that pass an
 * opaque pointer. A create function makes the delegate class registered under the configured name,
 * has the provider build the request from the delegate's URL, starts the connection and hands the
 * delegate out. The connection's events then come back to that delegate, which gathers the body
 * and passes them on to udata through the WWWReport functions. WWWConnectionDestroy must be the
 * last call, since it frees the body and URL text that the getters point into.
 */
#include "Classes/Orvex/WWWConnection.h"

#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/Http/HttpURL.h"
#include "Runtime/Web/iPhoneWWW.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

namespace Orvex {

std::string WWWConnectionDelegateClassName = "OrvexWWWConnectionDelegate";
std::string WWWRequestProviderClassName = "OrvexWWWRequestDefaultProvider";

namespace {

constexpr size_t kInitialDataCapacity = 1024;
// Content-Length is the server's word: room for more than this grows as the data comes.
constexpr size_t kLargestReservation = 1024 * 1024;

// Built at first use, so a registration made while other globals are still being initialized finds
// the table ready, with the built-in names already taken.
std::map<std::string, OrvexWWWConnectionDelegate::Factory>& DelegateClasses() {
    static std::map<std::string, OrvexWWWConnectionDelegate::Factory> classes = {
        {"OrvexWWWConnectionDelegate", [] { return std::make_unique<OrvexWWWConnectionDelegate>(); }},
        {"OrvexWWWConnectionSelfSignedCertDelegate",
         []() -> std::unique_ptr<OrvexWWWConnectionDelegate> {
             return std::make_unique<OrvexWWWConnectionSelfSignedCertDelegate>();
         }},
    };
    return classes;
}

// The table holds plain pointers and frees none of them, so a registered provider must outlive the
// requests that use it.
std::map<std::string, OrvexWWWRequestProvider*>& Providers() {
    static OrvexWWWRequestDefaultProvider defaultProvider;
    static std::map<std::string, OrvexWWWRequestProvider*> providers = {
        {"OrvexWWWRequestDefaultProvider", &defaultProvider}};
    return providers;
}

std::string& AnchorCertificatesPEM() {
    static std::string pem;
    return pem;
}

// The pointer must come from a create function and not yet have been destroyed; null is not
// checked. Those functions release a base-class pointer even for a subclass, so this cast restores
// the exact type.
OrvexWWWConnectionDelegate& Delegate(void* connection) {
    return *static_cast<OrvexWWWConnectionDelegate*>(connection);
}

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// matter because std::tolower is undefined for most negative values, which a plain char may hold.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One line a header, in the order of arrival; a repeated name joins its first line with ", ".
std::string HeaderText(const URLHeaderList& headers) {
    URLHeaderList merged;
    for (const auto& header : headers) {
        // Matching ignores case and keeps the first spelling: X-Tag: a, then x-tag: b, give the
        // one line X-Tag: a, b. A list, unlike a map, keeps the order.
        auto same = std::find_if(merged.begin(), merged.end(), [&header](const auto& entry) {
            return EqualsIgnoringCase(entry.first, header.first);
        });
        if (same == merged.end())
            merged.push_back(header);
        else
            same->second += ", " + header.second;
    }
    std::string text;
    text.reserve(1024);
    for (const auto& [name, value] : merged)
        text += name + ": " + value + "\n";
    return text;
}

bool IsHTTP(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

const char* HTTPStatusText(int32_t status) {
    static const std::map<int32_t, const char*> texts = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {422, "Unprocessable Content"},
        {426, "Upgrade Required"},
        {429, "Too Many Requests"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
    };
    // A status without an entry falls back to its class: 299 gives Success, 418 Client Error.
    // Whatever remains, such as 599, 600 or 0, gives Server Error, so the result is never null.
    const auto found = texts.find(status);
    if (found != texts.end())
        return found->second;
    if (status >= 100 && status < 200)
        return "Informational";
    if (status >= 200 && status < 300)
        return "Success";
    if (status >= 300 && status < 400)
        return "Redirection";
    if (status >= 400 && status < 500)
        return "Client Error";
    return "Server Error";
}

bool OrvexWWWConnectionDelegate::RegisterClass(const char* className, Factory factory) {
    return factory != nullptr && DelegateClasses().emplace(className, factory).second;
}

std::unique_ptr<OrvexWWWConnectionDelegate>
OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(const char* url, void* udata) {
    // Read on each call, so a changed class name applies from the next request.
    const auto found = DelegateClasses().find(WWWConnectionDelegateClassName);
    if (found == DelegateClasses().end())
        AssertionHandler::HandleFailure("newDelegateWithURL:udata: (Classes/Orvex/WWWConnection, line 85): "
                                        "You MUST subclass OrvexWWWConnectionDelegate");
    std::unique_ptr<OrvexWWWConnectionDelegate> delegate = found->second();
    delegate->InitWithURL(url, udata);
    return delegate;
}

std::unique_ptr<URLRequest>
OrvexWWWConnectionDelegate::NewRequestForHTTPMethod(const char* method, const std::string& url,
                                                    const URLHeaderList& headers) {
    // The initializer runs only at the first request and its result is kept, even a null one. A
    // provider must therefore be registered and named before then; later changes to the name have
    // no effect.
    static OrvexWWWRequestProvider* const provider = [] {
        const auto found = Providers().find(WWWRequestProviderClassName);
        return found != Providers().end() ? found->second : nullptr;
    }();
    if (provider == nullptr)
        AssertionHandler::HandleFailure("newRequestForHTTPMethod:url:headers: (Classes/Orvex/WWWConnection, "
                                        "line 101): You MUST implement OrvexWWWRequestProvider protocol");
    return provider->AllocRequest(method, url, headers);
}

bool OrvexWWWRequestProvider::Register(const char* className, OrvexWWWRequestProvider* provider) {
    return provider != nullptr && Providers().emplace(className, provider).second;
}

std::unique_ptr<URLRequest> OrvexWWWRequestDefaultProvider::AllocRequest(const char* method,
                                                                         const std::string& url,
                                                                         const URLHeaderList& headers) {
    auto request = std::make_unique<URLRequest>();
    request->url = url;
    request->method = method;
    request->headers = headers;
    return request;
}

OrvexWWWConnectionDelegate::~OrvexWWWConnectionDelegate() = default;

void OrvexWWWConnectionDelegate::InitWithURL(const char* url, void* udata) {
    m_RetryCount = 0;
    m_UData = udata;
    HttpURL::TakeUserInfo(url, m_User, m_Password, m_URL);
}

bool OrvexWWWConnectionDelegate::StartConnection(const URLRequest& request, RunLoop& loop) {
    // The connection reports to this object, so the delegate has to live as long as the connection
    // does. The anchors come from a virtual call, through which a subclass supplies its own.
    m_Connection = std::make_unique<URLConnection>(request, *this, GetTrustAnchorsPEM());
    return m_Connection->Start(loop);
}

// Pointers obtained earlier from WWWConnectionGetData or WWWConnectionGetUrl must not be used
// after this. The credentials, status and retry count are left as they were.
void OrvexWWWConnectionDelegate::Cleanup() {
    m_URL.clear();
    m_ResponseHeader.clear();
    m_Connection.reset();
    m_Data = {};
    m_HasData = false;
}

void OrvexWWWConnectionDelegate::DidReceiveResponse(URLConnection& connection, const URLResponse& response) {
    // For a URL that is not HTTP these defaults stand: status 200, a null header text and the
    // length estimate unchanged.
    m_Status = 200;
    const char* headerText = nullptr;
    if (IsHTTP(m_URL)) {
        m_ResponseHeader = HeaderText(response.headers);
        headerText = m_ResponseHeader.c_str();
        m_Status = response.statusCode;
        m_EstimatedLength = response.expectedContentLength > 0
                                ? static_cast<uint32_t>(response.expectedContentLength & 0xFFFFFFFF)
                                : 0;
        // The response report below still follows the cancel, so the request also gets the headers
        // of a refused response. A 404 gives WWWReportStatusError with Not Found, then
        // WWWReportResponse with 404.
        if (m_Status < 200 || m_Status >= 300) {
            WWWReportStatusError(m_UData, m_Status, HTTPStatusText(m_Status));
            connection.Cancel();
        }
    }
    WWWReportResponse(m_UData, m_Status, m_EstimatedLength, headerText);
}

void OrvexWWWConnectionDelegate::DidReceiveData(URLConnection& connection, const uint8_t* bytes,
                                                size_t length) {
    if (!m_HasData) {
        m_HasData = true;
        // Done once, at the first chunk: an estimate of 5000 reserves 5000 bytes, an unknown
        // length (0) reserves 1024, and 50000000 is held to 1048576.
        m_Data.reserve(
            std::min(m_EstimatedLength != 0 ? m_EstimatedLength : kInitialDataCapacity, kLargestReservation));
    }
    m_Data.insert(m_Data.end(), bytes, bytes + length);
    WWWReportDataReceived(m_UData, static_cast<uint32_t>(m_Data.size()), m_EstimatedLength);
    // Tested after the chunk is stored and reported, so an abort acts when the next data arrives,
    // not when it is requested.
    if (m_ShouldAbort)
        connection.Cancel();
}

void OrvexWWWConnectionDelegate::DidSendBodyData(URLConnection&, int64_t written, int64_t expected) {
    WWWReportUploadProgress(m_UData, static_cast<uint32_t>(written), static_cast<uint32_t>(expected));
}

void OrvexWWWConnectionDelegate::DidFailWithError(URLConnection&, const URLError& error) {
    WWWReportFailure(m_UData, error.description.c_str());
}

void OrvexWWWConnectionDelegate::DidFinishLoading(URLConnection&) {
    WWWReportFinished(m_UData);
}

// The URL's credential answers the first challenge only; a later one, or none, lets the 401 through.
bool OrvexWWWConnectionDelegate::AnswerChallenge(URLConnection&, URLCredential& credential) {
    bool success = false;
    HandleAuthenticationChallenge(credential, success);
    if (success)
        return true;
    // A subclass's answer above leaves the count alone. Otherwise it rises even without a
    // credential: the first pass sees 0 and may answer, the second sees 1 and declines, so a
    // rejected password is not sent again and again.
    if (m_RetryCount++ == 0 && !m_User.empty() && !m_Password.empty()) {
        credential = {m_User, m_Password};
        return true;
    }
    return false;
}

void OrvexWWWConnectionSelfSignedCertDelegate::SetAnchorCertificatesPEM(std::string pem) {
    // Replaces the whole text. It is read as a connection starts, so it has to be set before the
    // request is created.
    AnchorCertificatesPEM() = std::move(pem);
}

std::string OrvexWWWConnectionSelfSignedCertDelegate::GetTrustAnchorsPEM() const {
    return AnchorCertificatesPEM();
}

// The caller owns the returned pointer and must pass it to WWWConnectionDestroy; until release,
// the unique_ptr frees the delegate if something throws.
void* WWWConnectionCreateGet(void* udata, const URLHeaderList& headers, const char* url, RunLoop& loop) {
    std::unique_ptr<OrvexWWWConnectionDelegate> delegate =
        OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata);
    const std::unique_ptr<URLRequest> request =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod("GET", delegate->GetURL(), headers);
    delegate->StartConnection(*request, loop);
    return delegate.release();
}

void* WWWConnectionCreatePost(void* udata, const URLHeaderList& headers, const char* url, const void* body,
                              int32_t length, RunLoop& loop) {
    std::unique_ptr<OrvexWWWConnectionDelegate> delegate =
        OrvexWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata);
    const std::unique_ptr<URLRequest> request =
        OrvexWWWConnectionDelegate::NewRequestForHTTPMethod("POST", delegate->GetURL(), headers);
    const auto* first = static_cast<const uint8_t*>(body);
    // The bytes are copied, so the caller's buffer is free once this returns. A negative length
    // counts as 0: -1 gives an empty body and Content-Length 0, while 12 gives 12 bytes and
    // Content-Length 12.
    request->body.assign(first, first + std::max(length, 0));
    request->headers.emplace_back("Content-Length", std::to_string(std::max(length, 0)));
    delegate->StartConnection(*request, loop);
    return delegate.release();
}

void WWWConnectionDestroy(void* connection) {
    OrvexWWWConnectionDelegate* delegate = &Delegate(connection);
    delegate->Cleanup();
    delete delegate;
}

const uint8_t* WWWConnectionGetData(void* connection) {
    // Null until data arrives. The pointer leads into a growing vector, so a later chunk may move
    // the bytes and leave it dangling.
    return Delegate(connection).HasData() ? Delegate(connection).GetData().data() : nullptr;
}

size_t WWWConnectionGetDataLength(void* connection) {
    return Delegate(connection).GetData().size();
}

const char* WWWConnectionGetUrl(void* connection) {
    return Delegate(connection).GetURL().c_str();
}

void WWWConnectionAbort(void* connection) {
    Delegate(connection).SetShouldAbort();
}

} // namespace Orvex
