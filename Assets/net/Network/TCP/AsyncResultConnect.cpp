// Assets/net/Network/TCP/AsyncResultConnect.cpp
#include "Assets/net/Network/TCP/AsyncResultConnect.h"

#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Assets/net/Network/TCP/TCPLink.h"

namespace Tovrel::Network::TCP {

void AsyncResultConnect::Process(uint32_t numberOfBytesTransferred) {
    LinkTrace::Info("[TCP.AsyncResultConnect] Process {0}", numberOfBytesTransferred);
    TCPLink::Create(Handle(), engine_)->OnLinkOpened();
}

} // namespace Tovrel::Network::TCP
