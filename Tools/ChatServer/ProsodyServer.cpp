// Tools/ChatServer/ProsodyServer.cpp
#include "Tools/ChatServer/ProsodyServer.h"

#include "Tools/AssetHost/SelfSignedCertificate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef ORVEX_CHAT_SERVER_MODULES
#error "ORVEX_CHAT_SERVER_MODULES names the folder of the server's own modules"
#endif

namespace Orvex {

namespace {

// With the 25 ms interval below, 400 polls give the server at least 10 seconds to come up, and the
// 200 stop polls give it at least 5 seconds to end.
constexpr int kListenPolls = 400;
// Prosody handles a termination signal in its event loop. One that lands just before the loop waits
// again is seen only at the next event, which an idle server may never get: after these polls it is
// killed instead.
constexpr int kStopPolls = 200;
constexpr auto kPollInterval = std::chrono::milliseconds(25);

// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed again so that the server can bind the port itself. Answers 0 on failure, which
// Launch reports as "no free port".
uint16_t FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    uint16_t port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

// Tries a real connection and drops it at once; it succeeds only when something is listening on
// the port.
bool Listening(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        close(fd);
    return connected;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// Starts a program with its output going to the log file; answers the child.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& logFile) {
    // The child of a threaded process may only make async-signal-safe calls until it runs the
    // program: another thread may have held the allocator's lock at the fork. So the arguments and
    // the streams' files are made first.
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which outlive the fork; execvp does not change
    // them, so the const_cast does no harm.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // O_APPEND lets the server and later prosodyctl runs share one log without overwriting each
    // other. O_CLOEXEC closes these descriptors in the new program, while the copies dup2 makes do
    // not carry the flag and stay open as its standard streams.
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        // A server program blocks its stop signals for its own wait; the child must hear them.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // A test that aborts leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        if (input >= 0)
            dup2(input, STDIN_FILENO);
        // Returns only on failure. _exit then ends the child without running the parent's exit
        // handlers or flushing its copied buffers, and the parent sees an exit status of 127.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // The parent has no use for the files once the child has its copies; they are closed after a
    // failed fork too, and the caller then gets -1.
    for (const int descriptor : {log, input})
        if (descriptor >= 0)
            close(descriptor);
    return pid;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A room service; the rooms named are made at its start, open and kept when empty.
std::string MucComponent(const std::string& host, const std::vector<std::string>& rooms = {}) {
    // Rooms "a" and "b" give public_rooms = { "a"; "b"; }, as Lua allows a separator after the
    // last entry. With no rooms the list is empty and the public_rooms module is not enabled.
    std::string made;
    for (const std::string& room : rooms)
        made += Quoted(room) + "; ";
    return "Component " + Quoted(host) + " \"muc\"\n"
           "    modules_enabled = { \"roominfo_subject\"" + (rooms.empty() ? "" : "; \"public_rooms\"") + " }\n"
           "    public_rooms = { " + made + "}\n"
           "    muc_room_locking = false\n"
           "    muc_room_default_public = true\n"
           "    muc_room_default_public_jids = true\n";
}

} // namespace

// The server is stopped first, so that it does not write into the folder while it is being
// removed. The error_code overload keeps a failed removal from throwing out of the destructor.
ProsodyServer::~ProsodyServer() {
    Stop();
    if (!m_Folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
}

bool ProsodyServer::Start(const Options& options, std::string& error) {
    m_Options = options;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/orvex-prosody-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        error = "no temporary folder";
        return false;
    }
    // Set as soon as the folder exists, so the destructor removes it even when a later step fails.
    m_Folder = folder;
    // Chosen before the configuration is built, because the port is written into it.
    m_Port = options.port != 0 ? options.port : FreeLoopbackPort();
    std::filesystem::create_directories(m_Folder + "/data");
    std::filesystem::create_directories(m_Folder + "/certs");

    // These lines are placed right after the VirtualHost line below, so they apply to "localhost"
    // only. Without TLS, encryption is not required and the tls module is also listed as disabled.
    std::string tls = "    c2s_require_encryption = false\n";
    if (options.offerTls) {
        SelfSignedCertificate certificate;
        if (!certificate.Generate(options.certificateName)) {
            error = "no certificate";
            return false;
        }
        m_CertificatePEM = certificate.certificatePEM;
        const std::string crt = m_Folder + "/certs/server.crt";
        const std::string key = m_Folder + "/certs/server.key";
        if (!WriteFile(crt, certificate.certificatePEM) || !WriteFile(key, certificate.keyPEM)) {
            error = "the certificate cannot be written";
            return false;
        }
        chmod(key.c_str(), 0600);
        tls = "    c2s_require_encryption = true\n"
              "    ssl = { certificate = " + Quoted(crt) + "; key = " + Quoted(key) + "; }\n";
    }
    const std::string prefix = options.servicePrefix;
    // The order matters: a VirtualHost or Component line opens a section that takes the settings
    // after it, so the global ones come first. A prefix of "game" gives the room services
    // game.localhost, game-channel.localhost and conference.localhost; only the channel one gets
    // the public rooms.
    const std::string config =
        "run_as_root = true\n"
        "pidfile = " + Quoted(m_Folder + "/prosody.pid") + "\n"
        "data_path = " + Quoted(m_Folder + "/data") + "\n"
        "certificates = " + Quoted(m_Folder + "/certs") + "\n"
        "plugin_paths = { " + Quoted(ORVEX_CHAT_SERVER_MODULES) + " }\n"
        "log = { info = " + Quoted(m_Folder + "/prosody.log") + " }\n"
        "interfaces = { \"127.0.0.1\" }\n"
        "c2s_ports = { " + std::to_string(m_Port) + " }\n"
        "c2s_direct_tls_ports = { }\n"
        "legacy_ssl_ports = { }\n"
        "modules_enabled = { \"saslauth\"; \"disco\"; \"register\"; \"roster\"" +
        std::string(options.offerTls ? "; \"tls\" }\n" : " }\n") +
        "modules_disabled = { \"s2s\"" + (options.offerTls ? "" : "; \"tls\"") + " }\n"
        "VirtualHost \"localhost\"\n" + tls +
        "    allow_registration = " + (options.allowRegistration ? "true" : "false") + "\n" +
        MucComponent(prefix + ".localhost") + MucComponent(prefix + "-channel.localhost", options.publicRooms) +
        MucComponent("conference.localhost");
    // Kept in a member because Launch, also when called from Restart, and Register pass the same
    // file.
    m_ConfigFile = m_Folder + "/prosody.cfg.lua";
    if (!WriteFile(m_ConfigFile, config)) {
        error = "the configuration cannot be written";
        return false;
    }
    return Launch(error);
}

bool ProsodyServer::Launch(std::string& error) {
    if (m_Port == 0) {
        error = "no free port";
        return false;
    }
    // -F keeps Prosody in the foreground, so m_Pid is the server itself and can be signalled and
    // waited for.
    m_Pid = Spawn({"prosody", "--config", m_ConfigFile, "-F"}, m_Folder + "/console.log");
    if (m_Pid < 0 || !WaitUntilListening()) {
        error = "the chat server did not come up; see " + m_Folder + "/prosody.log";
        // Ends a server that runs but never listened; when the child is already gone or the fork
        // failed, m_Pid is not positive and this does nothing.
        Stop();
        return false;
    }
    return true;
}

bool ProsodyServer::WaitUntilListening() {
    for (int poll = 0; poll < kListenPolls; ++poll) {
        int status = 0;
        // Looks for an early exit before trying the port, so a server that cannot start ends the
        // wait at once instead of after all the polls. The child is reaped here, and m_Pid is
        // reset so that no later signal goes to a reused process id.
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Pid = -1;
            return false;
        }
        if (Listening(m_Port))
            return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

void ProsodyServer::Kill(int signal) {
    // More than a shortcut: kill with 0 would signal the whole process group, and with -1 every
    // process this one may signal.
    if (m_Pid <= 0)
        return;
    kill(m_Pid, signal);
    int status = 0;
    // Waits without a limit, so the signal has to be one that ends the server; SIGKILL cannot be
    // caught or ignored.
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}

void ProsodyServer::Stop() {
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGTERM);
    // WNOHANG keeps each check from blocking, so the loop can give up and fall back to SIGKILL.
    // Whichever way it ends, the child is reaped and m_Pid is -1.
    for (int poll = 0; poll < kStopPolls; ++poll) {
        int status = 0;
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Pid = -1;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    Kill(SIGKILL);
}

// Ends the server abruptly, with no chance to close its connections, then starts it with the same
// configuration, and so the same port and data folder. If none is running, it simply launches one.
bool ProsodyServer::Restart(std::string& error) {
    Kill(SIGKILL);
    return Launch(error);
}

bool ProsodyServer::Register(const std::string& user, const std::string& password) {
    const pid_t pid =
        Spawn({"prosodyctl", "--config", m_ConfigFile, "register", user, "localhost", password}, m_Folder + "/console.log");
    int status = 0;
    // The pid is checked first because waitpid with -1 would wait for any child, the server
    // included. Only a normal exit with status 0 counts as registered.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Orvex
