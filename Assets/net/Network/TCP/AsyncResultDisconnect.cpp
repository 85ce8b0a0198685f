// Assets/net/Network/TCP/AsyncResultDisconnect.cpp
#include "Assets/net/Network/TCP/AsyncResultDisconnect.h"

#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Tovrel::Network::TCP {

void AsyncResultDisconnect::Process(uint32_t numberOfBytesTransferred) {
    LinkTrace::Info("[TCP.AsyncResultDisconnect] Process {0}", numberOfBytesTransferred);
    if (!link_)
        Orvex::RaiseManagedException(nullptr);
    link_->OnLinkClosed();
}

} // namespace Tovrel::Network::TCP
