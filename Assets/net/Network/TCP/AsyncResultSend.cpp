// Assets/net/Network/TCP/AsyncResultSend.cpp
#include "Assets/net/Network/TCP/AsyncResultSend.h"

#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Assets/net/Network/TCP/TCPLink.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Tovrel::Network::TCP {

void AsyncResultSend::Process(uint32_t numberOfBytesTransferred) {
    LinkTrace::InfoWithTime("[TCP.AsyncResultSend] Process {0} ", numberOfBytesTransferred);
    if (!link_)
        Orvex::RaiseManagedException(nullptr);
    link_->OnSendCompleted(numberOfBytesTransferred);
}

} // namespace Tovrel::Network::TCP
