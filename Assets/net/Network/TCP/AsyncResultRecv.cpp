// Assets/net/Network/TCP/AsyncResultRecv.cpp
#include "Assets/net/Network/TCP/AsyncResultRecv.h"

#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Tovrel::Network::TCP {

void AsyncResultRecv::Process(uint32_t numberOfBytesTransferred) {
    LinkTrace::Info("[TCP.AsyncResultRecv] Process {0}", numberOfBytesTransferred);
    if (!link_)
        Orvex::RaiseManagedException(nullptr);
    link_->OnReceiveCompleted(ioSeq_, buffer_, numberOfBytesTransferred);
}

} // namespace Tovrel::Network::TCP
