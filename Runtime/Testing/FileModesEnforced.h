// Runtime/Testing/FileModesEnforced.h
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Orvex {

// While one lives, the calling thread meets files' modes as their owner does, also when the tests
// run as root: it drops the capabilities that pass over modes from its effective set, so a file of
// mode 000 cannot be opened and a folder of mode 0500 takes no new file. Other threads keep theirs;
// the destructor takes them back.
class FileModesEnforced {
public:
    FileModesEnforced() {
        if (geteuid() != 0 || syscall(SYS_capget, &m_Header, m_Saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_Saved[0], m_Saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_Lowered = syscall(SYS_capset, &m_Header, lowered) == 0;
    }
    ~FileModesEnforced() {
        if (m_Lowered)
            syscall(SYS_capset, &m_Header, m_Saved);
    }
    FileModesEnforced(const FileModesEnforced&) = delete;
    FileModesEnforced& operator=(const FileModesEnforced&) = delete;

private:
    __user_cap_header_struct m_Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_Saved[2]{};
    bool m_Lowered = false;
};

} // namespace Orvex
