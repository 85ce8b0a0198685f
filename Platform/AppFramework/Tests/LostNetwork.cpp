// Platform/AppFramework/Tests/LostNetwork.cpp
#include "Platform/AppFramework/Tests/LostNetwork.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace Orvex {

// The handle is opened before unshare, since afterwards this path could no longer lead back.
LostNetwork::LostNetwork() : m_Home(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)) {
    m_Lost = m_Home >= 0 && unshare(CLONE_NEWNET) == 0;
}

LostNetwork::~LostNetwork() {
    Restore();
}

void LostNetwork::Restore() {
    if (m_Lost && setns(m_Home, CLONE_NEWNET) == 0)
        m_Lost = false;
    if (m_Home >= 0)
        close(m_Home);
    // With -1 here, the destructor's call after an explicit Restore closes nothing twice.
    m_Home = -1;
}

} // namespace Orvex
