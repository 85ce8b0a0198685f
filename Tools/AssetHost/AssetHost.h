// Tools/AssetHost/AssetHost.h
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace Orvex {

using AssetHostHeaderList = std::vector<std::pair<std::string, std::string>>;

// How the host answers one path, in place of serving the file as it is.
struct AssetHostBehaviour {
    // The given answer in place of the file.
    static AssetHostBehaviour Answer(int status, std::string body, AssetHostHeaderList headers = {});
    // An empty answer that sends the client on to the location.
    static AssetHostBehaviour Redirect(std::string location, int status = 302);

    int status = 200;
    // Answered instead of the file when set.
    bool hasBody = false;
    std::string body;
    // Sent after the host's own, in this order; a name may repeat.
    AssetHostHeaderList headers;
    // The body goes out chunked, without a Content-Length.
    bool noLength = false;
    // When not 0, the body goes out in pieces of this many bytes, one per interval.
    size_t trickleBytes = 0;
    double trickleIntervalSeconds = 0.0;
    // How long the host waits before it answers at all; a client that leaves meanwhile gets nothing
    // and is counted (GetAbandonedCount).
    double delaySeconds = 0.0;
    // When a user is set, a request without these Basic credentials is answered 401 with a challenge.
    std::string user;
    std::string password;
};

// One request as the host received it.
struct AssetHostRequest {
    std::string method;
    // Path and query, as sent.
    std::string target;
    // In the order received.
    AssetHostHeaderList headers;
    std::string body;
    // The client's numeric address, as the host saw the connection come from it.
    std::string peerAddress;

    // Names compare without regard to case; empty when absent.
    bool HasHeader(const std::string& name) const;
    std::string GetHeader(const std::string& name) const;
};

// A web server on 127.0.0.1 or [::1], on a port the system picks, that plays the asset host in tests and
// for the main program: it serves the files of one folder over HTTP or HTTPS, answers chosen paths
// with a chosen behaviour, and keeps every request it received. HTTPS uses a fresh self-signed
// certificate whose PEM text a client adds to its trusted anchors.
class AssetHost {
public:
    enum class Scheme { Http, Https };
    enum class Loopback { IPv4, IPv6 };

    explicit AssetHost(std::string folder, Scheme scheme = Scheme::Http, Loopback loopback = Loopback::IPv4);
    ~AssetHost();
    AssetHost(const AssetHost&) = delete;
    AssetHost& operator=(const AssetHost&) = delete;

    bool IsRunning() const { return m_Daemon != nullptr; }
    uint16_t GetPort() const { return m_Port; }
    // The base URL followed by the path, which starts with "/".
    std::string GetURL(const std::string& path) const;
    const std::string& GetCertificatePEM() const { return m_CertificatePEM; }

    void SetBehaviour(const std::string& path, AssetHostBehaviour behaviour);
    // A service built on the host answers each request from what it holds: true with the behaviour
    // filled takes the place of the path's behaviour and file. Set before the first request.
    using Responder = std::function<bool(const AssetHostRequest& request, AssetHostBehaviour& behaviour)>;
    void SetResponder(Responder responder);
    std::vector<AssetHostRequest> GetRequests() const;
    // The requests whose client closed its connection while the host still held the answer back.
    size_t GetAbandonedCount() const;
    // Each waits until the count reaches the number, and no longer than the safety limit for a
    // client that never comes or never goes; false at the limit.
    bool WaitForRequests(size_t count, double safetySeconds) const;
    bool WaitForAbandoned(size_t count, double safetySeconds) const;

    // For the request handlers of the server's threads.
    void Record(const AssetHostRequest& request);
    void RecordAbandoned();
    bool FindBehaviour(const AssetHostRequest& request, const std::string& path, AssetHostBehaviour& behaviour) const;
    bool ReadFile(const std::string& path, std::string& contents) const;
    // Waits the interval unless the host stops first; false when it stops.
    bool WaitUnlessStopping(double seconds);

private:
    bool Start();

    std::string m_Folder;
    Scheme m_Scheme;
    Loopback m_Loopback;
    std::string m_CertificatePEM;
    std::string m_KeyPEM;
    MHD_Daemon* m_Daemon = nullptr;
    uint16_t m_Port = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_StopSignal;
    mutable std::condition_variable m_Recorded;
    size_t m_Abandoned = 0;
    bool m_Stopping = false;
    std::map<std::string, AssetHostBehaviour> m_Behaviours;
    Responder m_Responder;
    std::vector<AssetHostRequest> m_Requests;
};

} // namespace Orvex
