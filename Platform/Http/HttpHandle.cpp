#include "Platform/Http/HttpHandle.h"

#include "Platform/Http/HttpTrustStores.h"
#include "Platform/Http/HttpURL.h"
#include "Runtime/Core/Utilities/Log.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace Orvex {

namespace {

// A redirect never leaves the web, whatever the first request may name, and never leaves TLS once
// the request has it: the headers and body it repeats would go out in clear.
constexpr char kRequestProtocols[] = "http,https,ftp,file";
constexpr char kRedirectProtocols[] = "http,https";
constexpr char kSecureRedirectProtocols[] = "https";
constexpr long kMaxRedirects = 16;

// The library's global set-up is not safe to race, so it runs once for the process.
bool InitializeCurlOnce() {
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] { initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return initialized;
}

URLEndPoint ToEndPoint(const sockaddr& address) {
    URLEndPoint point;
    point.family = address.sa_family;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.sa_family == AF_INET6) {
        const auto& ip6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &ip6.sin6_addr, text, sizeof(text));
        point.port = ntohs(ip6.sin6_port);
    } else if (address.sa_family == AF_INET) {
        const auto& ip4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &ip4.sin_addr, text, sizeof(text));
        point.port = ntohs(ip4.sin_port);
    }
    point.address = text;
    return point;
}

bool ToSocketAddress(const URLEndPoint& point, sockaddr_storage& address, socklen_t& length) {
    address = {};
    if (point.family == AF_INET6) {
        auto& ip6 = reinterpret_cast<sockaddr_in6&>(address);
        ip6.sin6_family = AF_INET6;
        ip6.sin6_port = htons(point.port);
        length = sizeof(ip6);
        return inet_pton(AF_INET6, point.address.c_str(), &ip6.sin6_addr) == 1;
    }
    auto& ip4 = reinterpret_cast<sockaddr_in&>(address);
    ip4.sin_family = AF_INET;
    ip4.sin_port = htons(point.port);
    length = sizeof(ip4);
    return point.family == AF_INET && inet_pton(AF_INET, point.address.c_str(), &ip4.sin_addr) == 1;
}

// Opens the connection's socket bound to the end point the request's chooser gives.
curl_socket_t OpenBoundSocket(void* chooser, curlsocktype purpose, curl_sockaddr* remote) {
    if (purpose != CURLSOCKTYPE_IPCXN)
        return CURL_SOCKET_BAD;
    const int socketFd = socket(remote->family, remote->socktype | SOCK_CLOEXEC, remote->protocol);
    if (socketFd < 0)
        return CURL_SOCKET_BAD;
    const URLEndPoint local =
        (*static_cast<const URLLocalAddressChooser*>(chooser))(ToEndPoint(remote->addr));
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!ToSocketAddress(local, address, length) ||
        bind(socketFd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ReportError(0, "URL connection: the chosen local address could not be bound");
        close(socketFd);
        return CURL_SOCKET_BAD;
    }
    return socketFd;
}

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A Location is resolved against the address that answered it, as the library does before it
// follows; empty when the two make no address.
std::string ResolveAgainst(const char* base, const std::string& location) {
    CURLU* url = curl_url();
    std::string resolved;
    char* text = nullptr;
    if (url != nullptr && base != nullptr && curl_url_set(url, CURLUPART_URL, base, 0) == CURLUE_OK &&
        curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    curl_free(text);
    curl_url_cleanup(url);
    return resolved;
}

// The library would add "Expect: 100-continue" to large bodies and wait for a reply servers
// rarely send; an empty "Expect:" suppresses it. It writes Content-Length itself, from the body it
// sends: a caller's own would stay on a redirect that drops the body (a 302 after a POST), and the
// server would wait for bytes that never come.
curl_slist* MakeHeaderList(const URLHeaderList& headers) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : headers) {
        if (strcasecmp(name.c_str(), "Content-Length") == 0)
            continue;
        const std::string line = name + ": " + value;
        if (curl_slist* grown = curl_slist_append(list, line.c_str()))
            list = grown;
    }
    return list;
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

// A request that names the encodings it accepts gets its answer decoded from them, as the
// platform's URL loading does; the body a caller reads is always the plain one.
void SetDecoding(CURL* handle, const URLHeaderList& headers) {
    for (const auto& [name, value] : headers) {
        if (strcasecmp(name.c_str(), "Accept-Encoding") == 0)
            curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, value.c_str());
    }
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

// The whole exchange's limit, the body cap as far as a Content-Length shows it, and the local end point.
void SetLimitsAndEndPoint(CURL* curl, const URLRequest& request) {
    if (request.exchangeTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.exchangeTimeoutMs));
    if (request.maxBodyBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.localAddressChooser) {
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenBoundSocket);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &request.localAddressChooser);
    }
}

// The context verifies with the shared store of the system's roots and the transfer's anchors.
CURLcode InstallTrustStore(CURL* transfer, void* sslContext, void* pem) {
    return HttpTrustStores::Shared().Install(transfer, static_cast<SSL_CTX*>(sslContext),
                                             *static_cast<const std::string*>(pem));
}

} // namespace

URLEndPoint WildcardLocalEndPoint(const URLEndPoint& remote) {
    if (remote.family == AF_INET6)
        return {AF_INET6, "::", 0};
    return {AF_INET, "0.0.0.0", 0};
}

HttpHandle::HttpHandle() : m_Easy(InitializeCurlOnce() ? curl_easy_init() : nullptr) {
    if (m_Easy == nullptr)
        ReportError(0, "URL connection: the transfer library could not be started");
}

HttpHandle::~HttpHandle() = default;

void HttpHandle::Configure(const URLRequest& request, const std::string& trustAnchorsPEM) {
    CURL* curl = m_Easy.get();
    m_Headers.reset(MakeHeaderList(request.headers));
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_Message);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kRequestProtocols);
    m_Origin = HttpURL::Origin(request.url);
    m_Secure = m_Origin.starts_with("https://");
    m_LeftOrigin = false;
    m_LeftHttps = false;
    m_StayOnOrigin = request.redirectsStayOnOrigin;
    m_Status = 0;
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, m_Secure ? kSecureRedirectProtocols : kRedirectProtocols);
    if (request.redirectsStayOnOrigin) {
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &HttpHandle::StayOnOrigin);
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_Headers.get());
    SetMethodAndBody(curl, request);
    SetDecoding(curl, request.headers);
    SetTimeout(curl, request.timeoutSeconds);
    SetLimitsAndEndPoint(curl, request);
    // The library reads no roots of its own for each transfer; the shared store holds them.
    curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &InstallTrustStore);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &trustAnchorsPEM);
}

// An https request's own protocol is always enabled, so only a redirect can name one that is not.
void HttpHandle::FillError(URLError& error, CURLcode code) const {
    error.code = static_cast<int32_t>(code);
    if (m_LeftOrigin && !m_LeftHttps)
        error.description = "a redirect to another host is refused";
    else if (m_LeftHttps || (m_Secure && code == CURLE_UNSUPPORTED_PROTOCOL))
        error.description = "a redirect away from https is refused";
    else
        error.description = m_Message[0] != '\0' ? m_Message : curl_easy_strerror(code);
}

int HttpHandle::StayOnOrigin(void* handle, char*, char*, int, int) {
    HttpHandle& self = *static_cast<HttpHandle*>(handle);
    char* url = nullptr;
    curl_easy_getinfo(self.m_Easy.get(), CURLINFO_EFFECTIVE_URL, &url);
    self.m_LeftOrigin = url == nullptr || HttpURL::Origin(url) != self.m_Origin;
    return self.m_LeftOrigin ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

bool HttpHandle::AcceptsHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        m_Status = HttpParseStatus(line);
        return true;
    }
    if (!m_StayOnOrigin || m_Status < 300 || m_Status >= 400 || line.size() < 9 ||
        strncasecmp(line.data(), "Location:", 9) != 0)
        return true;
    char* current = nullptr;
    curl_easy_getinfo(m_Easy.get(), CURLINFO_EFFECTIVE_URL, &current);
    const std::string target = ResolveAgainst(current, std::string(TrimSpaces(line.substr(9))));
    m_LeftOrigin = target.empty() || HttpURL::Origin(target) != m_Origin;
    m_LeftHttps = m_LeftOrigin && m_Secure && !target.starts_with("https://");
    return !m_LeftOrigin;
}

void HttpHandle::FillResponse(URLResponse& response) const {
    CURL* handle = m_Easy.get();
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int32_t>(status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        response.expectedContentLength = length;
    char* effectiveURL = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effectiveURL) == CURLE_OK &&
        effectiveURL != nullptr)
        response.url = effectiveURL;
}

bool HttpExceedsCap(int64_t cap, size_t held, size_t adding) {
    return cap > 0 && static_cast<uint64_t>(held) + adding > static_cast<uint64_t>(cap);
}

void HttpAppendHeaderLine(std::string_view line, URLHeaderList& headers) {
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        headers.emplace_back(std::string(TrimSpaces(line.substr(0, colon))),
                             std::string(TrimSpaces(line.substr(colon + 1))));
}

int32_t HttpParseStatus(std::string_view statusLine) {
    const size_t space = statusLine.find(' ');
    return space == std::string_view::npos ? 0
                                           : std::atoi(std::string(statusLine.substr(space + 1, 3)).c_str());
}

bool HttpIsBlankLine(std::string_view line) {
    return TrimSpaces(line).empty();
}

} // namespace Orvex
