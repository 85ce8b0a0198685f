// Tools/ChatServer/ProsodyServer.h
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Orvex {

// A Prosody chat server of its own for a test or a local run: configured in a new temporary
// folder that also keeps its data, certificate and log, listening on loopback only, without
// server-to-server links or HTTP, for the virtual host "localhost" and the three room services
// the game uses. Started in the foreground and stopped with the object.
class ProsodyServer {
public:
    struct Options {
        // The first four characters of the hub client id, naming the named and public services.
        std::string servicePrefix = "abcd";
        bool allowRegistration = false;
        // Without TLS the server offers none and does not require it.
        bool offerTls = true;
        // The DNS name the certificate is made for.
        std::string certificateName = "localhost";
        // 0: a free port is picked.
        uint16_t port = 0;
        // Rooms of the public service that stand open from the start, as a live server's do.
        std::vector<std::string> publicRooms{};
    };

    ProsodyServer() = default;
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    // False, with the reason, when the server could not be set up or does not come up.
    bool Start(const Options& options, std::string& error);
    void Stop();
    // Kills the server at once, as a lost link would look to clients, and starts it again on the
    // same port with the same data.
    bool Restart(std::string& error);
    // An account on "localhost", made with the server's control program.
    bool Register(const std::string& user, const std::string& password);

    uint16_t GetPort() const { return m_Port; }
    // The server's process while it runs, -1 before and after.
    pid_t GetPid() const { return m_Pid; }
    const std::string& GetCertificatePEM() const { return m_CertificatePEM; }
    const std::string& GetFolder() const { return m_Folder; }
    const std::string& GetConfigFile() const { return m_ConfigFile; }

private:
    bool Launch(std::string& error);
    bool WaitUntilListening();
    void Kill(int signal);

    Options m_Options;
    std::string m_Folder;
    std::string m_ConfigFile;
    std::string m_CertificatePEM;
    uint16_t m_Port = 0;
    pid_t m_Pid = -1;
};

} // namespace Orvex
