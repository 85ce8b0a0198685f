// Platform/AppFramework/Tests/VirtualDisplay.h
#pragma once
// A virtual X server of the test's own, on the first display number free at its start, so that
// window tests run headless and in parallel.
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvex {

inline bool IsOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }

    bool Start() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        // Made before the fork: the child of a threaded process must not allocate before it runs Xvfb.
        const std::string fd = std::to_string(pipeFds[1]);
        m_Pid = fork();
        if (m_Pid == 0) {
            close(pipeFds[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        m_Name = ":" + ReadDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
        return m_Pid > 0 && m_Name.size() > 1;
    }

    const std::string& GetName() const { return m_Name; }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        pollfd ready{fd, POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) == 1 && read(fd, &c, 1) == 1 && c != '\n')
            number += c;
        return number;
    }

    pid_t m_Pid = -1;
    std::string m_Name;
};

// One X server for the whole test process, started at the first call: web views keep the desktop
// they first opened. Null where none can be started.
inline const VirtualDisplay* ProcessVirtualDisplay() {
    static VirtualDisplay server;
    static const bool started = IsOnPath("Xvfb") && server.Start();
    return started ? &server : nullptr;
}

} // namespace Orvex
