#include "Runtime/Platform/URLConnection.h"

#include "Platform/AppFramework/OperationQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/HTTPHeadLines.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

namespace Orvex {

// Named rather than file-local, as the streaming transfer holds them.
namespace URLConnectionCurl {
struct HandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
} // namespace URLConnectionCurl

using CurlHandle = std::unique_ptr<CURL, URLConnectionCurl::HandleDeleter>;
using CurlList = std::unique_ptr<curl_slist, URLConnectionCurl::ListDeleter>;
using CurlMulti = std::unique_ptr<CURLM, URLConnectionCurl::MultiDeleter>;

namespace {

// A redirect never leaves the web, whatever the first request may name.
constexpr char kRequestProtocols[] = "http,https,ftp,file";
constexpr char kRedirectProtocols[] = "http,https";
constexpr long kMaxRedirects = 16;

// The library's global set-up is not safe to race, so it runs once for the process.
bool InitializeCurlOnce() {
    static std::once_flag once;
    static bool initialized = false;
    std::call_once(once, [] { initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return initialized;
}

// A synchronous answer's body, refused past the request's cap.
struct BodySink {
    std::vector<uint8_t>& data;
    int64_t cap;
    bool overflowed = false;
};

bool ExceedsCap(int64_t cap, size_t held, size_t adding) {
    return cap > 0 && static_cast<uint64_t>(held) + adding > static_cast<uint64_t>(cap);
}

size_t AppendBody(char* bytes, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    if (ExceedsCap(sink->cap, sink->data.size(), size * count)) {
        sink->overflowed = true;
        return 0;
    }
    sink->data.insert(sink->data.end(), bytes, bytes + size * count);
    return size * count;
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

constexpr std::string_view kFileScheme = "file://";

bool IsFileURL(const std::string& url) {
    return url.size() >= kFileScheme.size() &&
           std::equal(kFileScheme.begin(), kFileScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Only a local absolute path is served: "file:///path".
bool ReadFileURL(const URLRequest& request, URLResponse& response, std::vector<uint8_t>& data,
                 URLError& error) {
    const std::string path = PercentDecode(std::string_view(request.url).substr(kFileScheme.size()));
    std::string contents;
    if (path.empty() || path[0] != '/' || !IsRegularFile(path) || !ReadFileToString(contents, path)) {
        error.code = CURLE_FILE_COULDNT_READ_FILE;
        error.description = "cannot read " + path;
        return false;
    }
    if (ExceedsCap(request.maxBodyBytes, 0, contents.size())) {
        error.code = CURLE_FILESIZE_EXCEEDED;
        error.description = path + " is over the body cap";
        return false;
    }
    response = URLResponse();
    response.url = request.url;
    response.statusCode = 200;
    response.expectedContentLength = static_cast<int64_t>(contents.size());
    data.assign(contents.begin(), contents.end());
    return true;
}

size_t CollectHeader(char* bytes, size_t size, size_t count, void* userData) {
    const std::string_view line(bytes, size * count);
    CollectHTTPHeaderLine(line, *static_cast<URLHeaderList*>(userData));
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

// What the synchronous and the streaming requests share: URL, protocols, redirects, headers,
// method, body, timeouts, body cap and local end point.
void ConfigureHandle(CURL* curl, const URLRequest& request, const curl_slist* headers, char* message) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kRequestProtocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    SetMethodAndBody(curl, request);
    SetTimeout(curl, request.timeoutSeconds);
    SetLimitsAndEndPoint(curl, request);
}

void FillError(URLError& error, CURLcode code, const char* message) {
    error.code = static_cast<int32_t>(code);
    error.description = message[0] != '\0' ? message : curl_easy_strerror(code);
}

void FillResponse(CURL* handle, URLResponse& response) {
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

} // namespace

URLEndPoint WildcardLocalEndPoint(const URLEndPoint& remote) {
    if (remote.family == AF_INET6)
        return {AF_INET6, "::", 0};
    return {AF_INET, "0.0.0.0", 0};
}

bool URLConnection::SendSynchronousRequest(const URLRequest& request, URLResponse& response,
                                           std::vector<uint8_t>& data, URLError& error) {
    if (IsFileURL(request.url))
        return ReadFileURL(request, response, data, error);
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
    BodySink sink{body, request.maxBodyBytes};
    const CurlList headers = MakeHeaderList(request.headers);
    ConfigureHandle(curl, request, headers.get(), message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received.headers);
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        FillError(error, sink.overflowed ? CURLE_FILESIZE_EXCEEDED : result, sink.overflowed ? "" : message);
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

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const std::string* FindHeaderValue(const URLHeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name))
            return &value;
    }
    return nullptr;
}

// The scheme a 401's challenge names, if it is one the credential can answer.
long ChallengeScheme(const URLHeaderList& headers) {
    const std::string* challenge = FindHeaderValue(headers, "WWW-Authenticate");
    if (challenge == nullptr)
        return CURLAUTH_NONE;
    const std::string_view scheme = std::string_view(*challenge).substr(0, challenge->find(' '));
    if (EqualsIgnoringCase(scheme, "Basic"))
        return CURLAUTH_BASIC;
    if (EqualsIgnoringCase(scheme, "Digest"))
        return CURLAUTH_DIGEST;
    return CURLAUTH_NONE;
}

// Adds the anchors to the store the library filled with the system's roots.
CURLcode AddTrustAnchors(CURL*, void* sslContext, void* pem) {
    const std::string& text = *static_cast<const std::string*>(pem);
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    bool added = false;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        added = X509_STORE_add_cert(store, certificate) == 1 || added;
        X509_free(certificate);
    }
    BIO_free(bio);
    return added ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

} // namespace

// One easy handle in a multi handle of its own, whose sockets sit in an epoll set that the run loop
// watches as one descriptor. The library's callbacks only record what happened; the delegate hears
// of it afterwards, outside the library, where it may cancel or destroy the connection.
struct URLConnection::Transfer {
    struct Event {
        enum class Kind { Response, Data, Upload, Challenge, Failure, Finished };
        explicit Event(Kind eventKind) : kind(eventKind) {}
        Kind kind;
        URLResponse response;
        std::vector<uint8_t> bytes;
        int64_t written = 0;
        int64_t expected = 0;
        URLError error;
    };

    URLConnection& owner;
    RunLoop* loop = nullptr;
    CurlMulti multi;
    CurlHandle easy;
    CurlList headerList;
    int epoll = -1;
    char message[CURL_ERROR_SIZE] = {};
    // Timers and the run loop's handler may outlive the transfer, so they hold only a weak view of it.
    std::shared_ptr<Transfer*> self;
    uint64_t timerGeneration = 0;
    std::set<int> sockets;

    URLResponse current;
    bool headComplete = false;
    // A 401 that the delegate is asked about once its body is in.
    bool challenged = false;
    std::vector<uint8_t> heldBody;
    // Body bytes taken, against the request's cap.
    size_t received = 0;
    int64_t uploaded = -1;
    bool cancelled = false;
    std::vector<Event> events;

    explicit Transfer(URLConnection& connection)
        : owner(connection), self(std::make_shared<Transfer*>(this)) {}

    // Holds no reference while the transfer runs, so that a delegate destroying it is seen.
    static Transfer* Find(const std::weak_ptr<Transfer*>& weak) {
        const std::shared_ptr<Transfer*> alive = weak.lock();
        return alive != nullptr ? *alive : nullptr;
    }

    ~Transfer() {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle(multi.get(), easy.get());
        multi.reset();
        if (epoll >= 0) {
            loop->RemoveEventSource(epoll);
            close(epoll);
        }
    }

    bool Start(RunLoop& runLoop) {
        loop = &runLoop;
        epoll = epoll_create1(EPOLL_CLOEXEC);
        multi.reset(InitializeCurlOnce() ? curl_multi_init() : nullptr);
        easy.reset(multi != nullptr ? curl_easy_init() : nullptr);
        if (epoll < 0 || easy == nullptr)
            return false;
        Configure();
        std::weak_ptr<Transfer*> weak = self;
        if (!loop->AddEventSource(epoll, [weak] {
                if (Transfer* transfer = Find(weak))
                    transfer->OnSocketsReady();
            }))
            return false;
        return curl_multi_add_handle(multi.get(), easy.get()) == CURLM_OK;
    }

    void Configure() {
        CURL* curl = easy.get();
        headerList = MakeHeaderList(owner.m_Request.headers);
        ConfigureHandle(curl, owner.m_Request, headerList.get(), message);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        if (!owner.m_TrustAnchorsPEM.empty()) {
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &AddTrustAnchors);
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &owner.m_TrustAnchorsPEM);
        }
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &OnSocket);
        curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &OnTimer);
        curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, this);
    }

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* data, void*) {
        auto* transfer = static_cast<Transfer*>(data);
        if (what == CURL_POLL_REMOVE) {
            epoll_ctl(transfer->epoll, EPOLL_CTL_DEL, socket, nullptr);
            transfer->sockets.erase(socket);
            return 0;
        }
        epoll_event event{};
        event.events = (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u);
        event.data.fd = socket;
        const bool known = transfer->sockets.count(socket) != 0;
        epoll_ctl(transfer->epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, socket, &event);
        transfer->sockets.insert(socket);
        return 0;
    }

    // A timer cannot be withdrawn from the run loop, so a newer one makes the older ones stale.
    static int OnTimer(CURLM*, long milliseconds, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        const uint64_t generation = ++transfer->timerGeneration;
        if (milliseconds < 0)
            return 0;
        std::weak_ptr<Transfer*> weak = transfer->self;
        transfer->loop->PerformAfterDelay(static_cast<double>(milliseconds) / 1000.0, [weak, generation] {
            Transfer* alive = Find(weak);
            if (alive != nullptr && alive->timerGeneration == generation)
                alive->Drive(CURL_SOCKET_TIMEOUT, 0);
        });
        return 0;
    }

    static size_t OnHeader(char* bytes, size_t size, size_t count, void* data) {
        static_cast<Transfer*>(data)->TakeHeaderLine(std::string_view(bytes, size * count));
        return size * count;
    }

    static size_t OnBody(char* bytes, size_t size, size_t count, void* data) {
        auto* transfer = static_cast<Transfer*>(data);
        if (transfer->cancelled ||
            ExceedsCap(transfer->owner.m_Request.maxBodyBytes, transfer->received, size * count))
            return 0;
        transfer->received += size * count;
        const auto* first = reinterpret_cast<const uint8_t*>(bytes);
        if (transfer->challenged)
            transfer->heldBody.insert(transfer->heldBody.end(), first, first + size * count);
        else
            transfer->QueueData(std::vector<uint8_t>(first, first + size * count));
        return size * count;
    }

    static int OnProgress(void* data, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow) {
        auto* transfer = static_cast<Transfer*>(data);
        if (uploadTotal > 0 && uploadNow != transfer->uploaded) {
            transfer->uploaded = uploadNow;
            Event event(Event::Kind::Upload);
            event.written = uploadNow;
            event.expected = uploadTotal;
            transfer->events.push_back(std::move(event));
        }
        return transfer->cancelled ? 1 : 0;
    }

    void QueueResponse() {
        events.emplace_back(Event::Kind::Response);
        events.back().response = current;
    }

    void QueueData(std::vector<uint8_t> bytes) {
        events.emplace_back(Event::Kind::Data);
        events.back().bytes = std::move(bytes);
    }

    void TakeHeaderLine(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            current = URLResponse();
            current.statusCode = ParseHTTPStatus(line);
            headComplete = false;
            return;
        }
        if (TrimHTTPSpaces(line).empty()) {
            if (!headComplete)
                CompleteHead();
            headComplete = true;
            return;
        }
        CollectHeader(const_cast<char*>(line.data()), 1, line.size(), &current.headers);
    }

    // Interim answers and the redirects the library follows are not the answer.
    void CompleteHead() {
        const int32_t status = current.statusCode;
        if (status >= 100 && status < 200)
            return;
        if (status >= 300 && status < 400 && status != 304 && FindHeaderValue(current.headers, "Location"))
            return;
        FillResponse(easy.get(), current);
        if (status == 401 && ChallengeScheme(current.headers) != CURLAUTH_NONE) {
            challenged = true;
            heldBody.clear();
            return;
        }
        QueueResponse();
    }

    void OnSocketsReady() {
        epoll_event ready[16];
        const int count = epoll_wait(epoll, ready, 16, 0);
        for (int i = 0; i < count; ++i) {
            int flags = 0;
            if (ready[i].events & EPOLLIN)
                flags |= CURL_CSELECT_IN;
            if (ready[i].events & EPOLLOUT)
                flags |= CURL_CSELECT_OUT;
            if (ready[i].events & (EPOLLERR | EPOLLHUP))
                flags |= CURL_CSELECT_ERR;
            int running = 0;
            curl_multi_socket_action(multi.get(), ready[i].data.fd, flags, &running);
        }
        CollectCompletion();
        Deliver();
    }

    void Drive(curl_socket_t socket, int flags) {
        int running = 0;
        curl_multi_socket_action(multi.get(), socket, flags, &running);
        CollectCompletion();
        Deliver();
    }

    void CollectCompletion() {
        int left = 0;
        while (CURLMsg* done = curl_multi_info_read(multi.get(), &left)) {
            if (done->msg != CURLMSG_DONE)
                continue;
            Event event(done->data.result == CURLE_OK ? Event::Kind::Finished : Event::Kind::Failure);
            if (done->data.result == CURLE_OK && challenged)
                event.kind = Event::Kind::Challenge;
            if (event.kind == Event::Kind::Failure)
                FillError(event.error, done->data.result, message);
            events.push_back(std::move(event));
        }
    }

    // Ends at once when a delegate cancels or destroys the connection.
    void Deliver() {
        const std::weak_ptr<Transfer*> weak = self;
        URLConnectionDelegate& delegate = owner.m_Delegate;
        while (!weak.expired() && !cancelled && !events.empty()) {
            std::vector<Event> pending;
            pending.swap(events);
            for (Event& event : pending) {
                if (weak.expired() || cancelled)
                    return;
                Dispatch(delegate, event);
            }
        }
    }

    void Dispatch(URLConnectionDelegate& delegate, Event& event) {
        switch (event.kind) {
        case Event::Kind::Response:
            delegate.DidReceiveResponse(owner, event.response);
            break;
        case Event::Kind::Data:
            delegate.DidReceiveData(owner, event.bytes.data(), event.bytes.size());
            break;
        case Event::Kind::Upload:
            delegate.DidSendBodyData(owner, event.written, event.expected);
            break;
        case Event::Kind::Challenge:
            AnswerChallenge();
            break;
        case Event::Kind::Failure:
            delegate.DidFailWithError(owner, event.error);
            break;
        case Event::Kind::Finished:
            delegate.DidFinishLoading(owner);
            break;
        }
    }

    // Either sends the request again with the credential, or lets the 401 through as the answer.
    void AnswerChallenge() {
        const std::weak_ptr<Transfer*> weak = self;
        URLCredential credential;
        const bool answered = owner.m_Delegate.AnswerChallenge(owner, credential);
        if (weak.expired() || cancelled)
            return;
        challenged = false;
        if (answered) {
            received = 0;
            curl_multi_remove_handle(multi.get(), easy.get());
            curl_easy_setopt(easy.get(), CURLOPT_HTTPAUTH, ChallengeScheme(current.headers));
            curl_easy_setopt(easy.get(), CURLOPT_USERNAME, credential.user.c_str());
            curl_easy_setopt(easy.get(), CURLOPT_PASSWORD, credential.password.c_str());
            curl_multi_add_handle(multi.get(), easy.get());
            return;
        }
        QueueResponse();
        QueueData(std::move(heldBody));
        events.emplace_back(Event::Kind::Finished);
    }

    void Cancel() {
        cancelled = true;
        events.clear();
        curl_multi_remove_handle(multi.get(), easy.get());
    }
};

URLConnection::URLConnection(URLRequest request, URLConnectionDelegate& delegate, std::string trustAnchorsPEM)
    : m_Request(std::move(request)), m_Delegate(delegate), m_TrustAnchorsPEM(std::move(trustAnchorsPEM)) {}

URLConnection::~URLConnection() = default;

bool URLConnection::Start(RunLoop& loop) {
    if (m_Transfer != nullptr)
        return false;
    m_Transfer = std::make_unique<Transfer>(*this);
    if (m_Transfer->Start(loop))
        return true;
    ReportError(0, "URL connection: the transfer could not be set up");
    m_Transfer.reset();
    return false;
}

void URLConnection::Cancel() {
    if (m_Transfer != nullptr && !m_Transfer->cancelled)
        m_Transfer->Cancel();
}

} // namespace Orvex
