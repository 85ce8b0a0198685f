/*
 * Runs a libmicrohttpd server on the loopback interface that answers from a responder, a per-path
 * behaviour or a folder, in that order. BeginRequest allocates a request's state, HandleRequest
 * fills it over several calls, then records it and calls Answer, and EndRequest frees it.
 * Connections have their own threads, so the behaviours, the request log, the counts and the stop
 * flag share one mutex. Delays and paced bodies sleep on a condition variable that the destructor
 * signals, which lets the server's threads finish before the members they use are destroyed.
 */
#include "Tools/AssetHost/AssetHost.h"

#include "Tools/AssetHost/SelfSignedCertificate.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace Orvex {

namespace {

constexpr char kRealm[] = "AssetHost";
constexpr char kNotFound[] = "Not Found";
constexpr char kUnauthorized[] = "Unauthorized";

// One request while it arrives; the server's completion notice frees it.
struct PendingRequest {
    AssetHostRequest request;
    // False until the first HandleRequest call, which brings the headers but no body.
    bool started = false;
};

// What a piece-by-piece answer still has to send.
struct PacedBody {
    // Not owned; the host outlives the body because its destructor stops the server first.
    AssetHost* host;
    std::string body;
    size_t pieceBytes;
    double intervalSeconds;
};

// The library calls this with the raw URI before the first HandleRequest call, and the pointer
// returned here becomes that call's request context. This is where the query is kept, as
// HandleRequest gets the path without it.
void* BeginRequest(void*, const char* uri, MHD_Connection*) {
    auto* pending = new PendingRequest();
    pending->request.target = uri != nullptr ? uri : "";
    return pending;
}

void EndRequest(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<PendingRequest*>(*context);
    *context = nullptr;
}

MHD_Result CollectHeader(void* context, MHD_ValueKind, const char* name, const char* value) {
    static_cast<AssetHostHeaderList*>(context)->emplace_back(name, value != nullptr ? value : "");
    return MHD_YES;
}

// The library calls this repeatedly, with position counting the bytes already handed over. A body
// of 10 bytes with pieces of 4 goes out as 4, 4 and 2, and the call at position 10 reports the
// end.
ssize_t ReadPacedBody(void* context, uint64_t position, char* buffer, size_t capacity) {
    auto* paced = static_cast<PacedBody*>(context);
    if (position >= paced->body.size())
        return MHD_CONTENT_READER_END_OF_STREAM;
    // The first piece goes out without a wait. A stop between pieces ends the body with an error,
    // so the client does not take a shortened body for a complete one.
    if (position > 0 && paced->intervalSeconds > 0.0 &&
        !paced->host->WaitUnlessStopping(paced->intervalSeconds))
        return MHD_CONTENT_READER_END_WITH_ERROR;
    size_t count = std::min(capacity, static_cast<size_t>(paced->body.size() - position));
    // Zero when only noLength asked for the callback; the buffer's capacity is then the only
    // limit.
    if (paced->pieceBytes != 0)
        count = std::min(count, paced->pieceBytes);
    std::memcpy(buffer, paced->body.data() + position, count);
    return static_cast<ssize_t>(count);
}

void FreePacedBody(void* context) {
    delete static_cast<PacedBody*>(context);
}

MHD_Response* MakeResponse(AssetHost& host, const AssetHostBehaviour& behaviour, std::string body) {
    // A plain body goes out in one buffer with a Content-Length. It must be copied, because body
    // is destroyed when this function returns.
    if (!behaviour.noLength && behaviour.trickleBytes == 0)
        return MHD_create_response_from_buffer(body.size(), body.data(), MHD_RESPMEM_MUST_COPY);
    const uint64_t size = behaviour.noLength ? MHD_SIZE_UNKNOWN : body.size();
    auto* paced =
        new PacedBody{&host, std::move(body), behaviour.trickleBytes, behaviour.trickleIntervalSeconds};
    MHD_Response* response =
        MHD_create_response_from_callback(size, 16 * 1024, &ReadPacedBody, paced, &FreePacedBody);
    // The response owns the paced body and frees it through FreePacedBody, but without a response
    // nothing else would free it.
    if (response == nullptr)
        delete paced;
    return response;
}

// The text is neither copied nor freed by the response, so it has to outlive it; pass constants
// with static storage.
MHD_Result QueueText(MHD_Connection* connection, unsigned int status, const char* text) {
    MHD_Response* response =
        MHD_create_response_from_buffer(std::strlen(text), const_cast<char*>(text), MHD_RESPMEM_PERSISTENT);
    if (response == nullptr)
        return MHD_NO;
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    // Queueing takes its own reference, so this only drops the one from creation, and it is right
    // even when queueing failed.
    MHD_destroy_response(response);
    return queued;
}

bool HasCredentials(MHD_Connection* connection, const AssetHostBehaviour& behaviour) {
    char* password = nullptr;
    char* user = MHD_basic_auth_get_username_password(connection, &password);
    const bool matches =
        user != nullptr && password != nullptr && behaviour.user == user && behaviour.password == password;
    // Both strings were allocated by the library and are the caller's to free, after the
    // comparison.
    MHD_free(user);
    MHD_free(password);
    return matches;
}

MHD_Result QueueChallenge(MHD_Connection* connection) {
    MHD_Response* response = MHD_create_response_from_buffer(
        std::strlen(kUnauthorized), const_cast<char*>(kUnauthorized), MHD_RESPMEM_PERSISTENT);
    if (response == nullptr)
        return MHD_NO;
    // The library adds status 401 and the challenge header that names the realm.
    const MHD_Result queued = MHD_queue_basic_auth_fail_response(connection, kRealm, response);
    MHD_destroy_response(response);
    return queued;
}

// A closed or reset connection, or one whose next byte is its end.
bool ClientHasLeft(int socketFd) {
    pollfd watched{socketFd, POLLIN | POLLRDHUP, 0};
    // A timeout of 0 only looks at the socket and never blocks; no event means the client is still
    // there.
    if (poll(&watched, 1, 0) <= 0)
        return false;
    if (watched.revents & (POLLRDHUP | POLLHUP | POLLERR))
        return true;
    char byte = 0;
    // Peeking leaves the byte for the server to read. Only a result of 0 means the end of the
    // stream; no data at all gives -1 and counts as still connected.
    return recv(socketFd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The delay passes in short slices, between which the host looks whether the client has gone.
bool WaitWhileClientStays(AssetHost& host, MHD_Connection* connection, double seconds) {
    // True once the full delay has passed. False means no answer is to be sent, either because the
    // client left, which is counted, or because the host is stopping, which is not.
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0.0)
            return true;
        if (info != nullptr && ClientHasLeft(info->connect_fd)) {
            host.RecordAbandoned();
            return false;
        }
        // A delay of 0.05 seconds passes in slices of about 0.02, 0.02 and 0.01, so a departure is
        // noticed within roughly 20 milliseconds.
        if (!host.WaitUnlessStopping(std::min(left, 0.02)))
            return false;
    }
}

MHD_Result Answer(AssetHost& host, MHD_Connection* connection, const AssetHostRequest& request,
                  const std::string& path) {
    // Its defaults, status 200 and no body, serve the file as it is when no behaviour is found, so
    // the result of FindBehaviour is not needed.
    AssetHostBehaviour behaviour;
    host.FindBehaviour(request, path, behaviour);
    // The delay comes before the credentials and the file lookup, so challenges and 404 answers
    // are held back too. MHD_NO makes the library close the connection without an answer.
    if (behaviour.delaySeconds > 0.0 && !WaitWhileClientStays(host, connection, behaviour.delaySeconds))
        return MHD_NO;
    if (!behaviour.user.empty() && !HasCredentials(connection, behaviour))
        return QueueChallenge(connection);
    std::string body = behaviour.body;
    // A missing file gives a plain 404, whatever status and headers the behaviour holds.
    if (!behaviour.hasBody && !host.ReadFile(path, body))
        return QueueText(connection, MHD_HTTP_NOT_FOUND, kNotFound);
    MHD_Response* response = MakeResponse(host, behaviour, std::move(body));
    if (response == nullptr)
        return MHD_NO;
    for (const auto& [name, value] : behaviour.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned int>(behaviour.status), response);
    MHD_destroy_response(response);
    return queued;
}

std::string PeerAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    // Large enough for either address family; it stays empty when the address is unknown or of
    // another family.
    char text[INET6_ADDRSTRLEN] = {};
    if (info == nullptr || info->client_addr == nullptr)
        return text;
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof(text));
    else if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
    return text;
}

MHD_Result HandleRequest(void* context, MHD_Connection* connection, const char* url, const char* method,
                         const char*, const char* uploadData, size_t* uploadSize, void** requestContext) {
    auto* pending = static_cast<PendingRequest*>(*requestContext);
    // The library calls this at least twice per request: once with the headers, then for each
    // piece of the body, and at last with an upload size of 0. Only that last call answers.
    if (!pending->started) {
        pending->started = true;
        pending->request.method = method;
        pending->request.peerAddress = PeerAddress(connection);
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, &pending->request.headers);
        return MHD_YES;
    }
    // Setting the size to 0 tells the library that the whole piece was taken; otherwise it would
    // offer the rest again.
    if (*uploadSize != 0) {
        pending->request.body.append(uploadData, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    auto& host = *static_cast<AssetHost*>(context);
    // Recorded before the answer, so WaitForRequests can see a request whose answer is still being
    // delayed.
    host.Record(pending->request);
    return Answer(host, connection, pending->request, url);
}

// A path names a file below the folder only when none of its segments climbs out of it.
bool IsInsideFolder(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return false;
    // Whole segments are compared: "/a/../b" is refused, while "/a..b/c" passes because its dots
    // are part of a name.
    std::istringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment == "..")
            return false;
    }
    return true;
}

// Returns the first match when a name repeats, or null. The pointer leads into the list and holds
// only while the list is unchanged.
const std::pair<std::string, std::string>* FindHeader(const AssetHostHeaderList& headers,
                                                      const std::string& name) {
    for (const auto& header : headers) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return &header;
    }
    return nullptr;
}

} // namespace

AssetHostBehaviour AssetHostBehaviour::Answer(int status, std::string body, AssetHostHeaderList headers) {
    AssetHostBehaviour behaviour;
    behaviour.status = status;
    // Set even for an empty body, so that Answer sends the empty body and does not look for a
    // file.
    behaviour.hasBody = true;
    behaviour.body = std::move(body);
    behaviour.headers = std::move(headers);
    return behaviour;
}

AssetHostBehaviour AssetHostBehaviour::Redirect(std::string location, int status) {
    return Answer(status, "", {{"Location", std::move(location)}});
}

bool AssetHostRequest::HasHeader(const std::string& name) const {
    return FindHeader(headers, name) != nullptr;
}

// An absent header and one with an empty value look the same here; HasHeader tells them apart.
std::string AssetHostRequest::GetHeader(const std::string& name) const {
    const auto* header = FindHeader(headers, name);
    return header != nullptr ? header->second : std::string();
}

AssetHost::AssetHost(std::string folder, Scheme scheme, Loopback loopback)
    : m_Folder(std::move(folder)), m_Scheme(scheme), m_Loopback(loopback) {
    // A failed start is printed, not thrown, so the object exists either way.
    if (!Start())
        std::fprintf(stderr, "AssetHost: could not start serving %s\n", m_Folder.c_str());
}

AssetHost::~AssetHost() {
    {
        // Set under the mutex, so a thread that has just tested the flag but does not yet sleep
        // cannot miss the signal.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    // Wakes the delayed and paced answers before the server is stopped; stopping waits for their
    // threads, which would otherwise sleep out their intervals first.
    m_StopSignal.notify_all();
    if (m_Daemon != nullptr)
        MHD_stop_daemon(m_Daemon);
}

bool AssetHost::Start() {
    if (m_Scheme == Scheme::Https) {
        SelfSignedCertificate certificate;
        if (!certificate.Generate() || MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
            return false;
        // Kept in members because the server options below point into these strings, and clients
        // ask for the certificate later.
        m_CertificatePEM = certificate.certificatePEM;
        m_KeyPEM = certificate.keyPEM;
    }
    // The port stays 0 in both addresses, which lets the system pick a free one; it is read back
    // once the server runs.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 address6{};
    address6.sin6_family = AF_INET6;
    address6.sin6_addr = in6addr_loopback;
    const bool ip6 = m_Loopback == Loopback::IPv6;
    // A thread per connection, so that a slow answer holds up no other.
    unsigned int flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL;
    if (m_Scheme == Scheme::Https)
        flags |= MHD_USE_TLS;
    if (ip6)
        flags |= MHD_USE_IPv6;
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_SOCK_ADDR, 0, ip6 ? static_cast<void*>(&address6) : static_cast<void*>(&address)},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&BeginRequest), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&EndRequest), nullptr},
    };
    if (m_Scheme == Scheme::Https) {
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, m_KeyPEM.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, m_CertificatePEM.data()});
    }
    // The option array has no length of its own, so this entry must stay last.
    options.push_back({MHD_OPTION_END, 0, nullptr});
    m_Daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &HandleRequest, this, MHD_OPTION_ARRAY,
                                options.data(), MHD_OPTION_END);
    if (m_Daemon == nullptr)
        return false;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_Daemon, MHD_DAEMON_INFO_BIND_PORT);
    m_Port = info != nullptr ? info->port : 0;
    return m_Port != 0;
}

std::string AssetHost::GetURL(const std::string& path) const {
    // An IPv6 address stands in brackets, as its colons would otherwise run into the one before
    // the port.
    return std::string(m_Scheme == Scheme::Https ? "https" : "http") +
           (m_Loopback == Loopback::IPv6 ? "://[::1]:" : "://127.0.0.1:") + std::to_string(m_Port) + path;
}

void AssetHost::SetBehaviour(const std::string& path, AssetHostBehaviour behaviour) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces an earlier behaviour for the same path. The key is matched against the path without
    // its query.
    m_Behaviours[path] = std::move(behaviour);
}

std::vector<AssetHostRequest> AssetHost::GetRequests() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Returns a copy, since the server's threads may append to the log as soon as the lock is
    // released.
    return m_Requests;
}

size_t AssetHost::GetAbandonedCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Abandoned;
}

bool AssetHost::WaitForRequests(size_t count, double safetySeconds) const {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The condition is tested before the first sleep, so a count already reached returns true at
    // once. At the limit the result is that of one last test.
    return m_Recorded.wait_for(lock, std::chrono::duration<double>(safetySeconds),
                               [this, count] { return m_Requests.size() >= count; });
}

bool AssetHost::WaitForAbandoned(size_t count, double safetySeconds) const {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Shares its condition variable with WaitForRequests. Either kind of event wakes both, and the
    // test on the count sorts them out, which is why notify_all is used.
    return m_Recorded.wait_for(lock, std::chrono::duration<double>(safetySeconds),
                               [this, count] { return m_Abandoned >= count; });
}

void AssetHost::Record(const AssetHostRequest& request) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
    }
    // Signalled after the lock is released, so a woken waiter can take the mutex straight away.
    m_Recorded.notify_all();
}

void AssetHost::RecordAbandoned() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Abandoned;
    }
    m_Recorded.notify_all();
}

void AssetHost::SetResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Responder = std::move(responder);
}

bool AssetHost::FindBehaviour(const AssetHostRequest& request, const std::string& path,
                              AssetHostBehaviour& behaviour) const {
    // Copied out so that the responder runs without the lock: it may call methods of the host that
    // take this mutex, which cannot be locked twice by one thread. Several connections can be in
    // the responder at once, so it has to guard its own state.
    Responder responder;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        responder = m_Responder;
    }
    if (responder && responder(request, behaviour))
        return true;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Behaviours.find(path);
    if (found == m_Behaviours.end())
        return false;
    // Copied under the lock, since SetBehaviour may replace the entry while this answer is still
    // in use.
    behaviour = found->second;
    return true;
}

bool AssetHost::ReadFile(const std::string& path, std::string& contents) const {
    // Without a folder no file is served, and only behaviours and the responder give answers.
    if (m_Folder.empty() || !IsInsideFolder(path))
        return false;
    const std::string file = m_Folder + path;
    struct stat status {};
    // Directories and other special files count as not found.
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // In one read of the size the file has: byte-wise reading held large bundles back by a tenth of
    // a second per request.
    std::ifstream stream(file, std::ios::binary);
    contents.resize(static_cast<size_t>(status.st_size));
    stream.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Cut to the bytes really read, in case the file became shorter after its size was taken.
    contents.resize(static_cast<size_t>(stream.gcount()));
    return !stream.bad();
}

bool AssetHost::WaitUnlessStopping(double seconds) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // wait_for gives the stop flag's final value, hence the negation: true after the full
    // interval, false on a stop. A host that is already stopping returns without sleeping.
    return !m_StopSignal.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [this] { return m_Stopping; });
}

} // namespace Orvex
