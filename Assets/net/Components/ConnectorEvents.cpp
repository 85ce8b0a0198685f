/*
 * Turns socket events into the state the connector reads: an opening stores a new game link and
 * asks for the first receive, and each receive event asks for the next before its frames are
 * routed.
 */
#include "Assets/net/Components/ConnectorEvents.h"

#include "Assets/net/Wave/Link.h"

namespace Tovrel::Wave {

void ConnectorEvents::OnOpened(const std::shared_ptr<Network::TCP::TCPLink>& link) {
    auto gameLink = std::make_shared<Link>();
    gameLink->SetLink(link);
    {
        std::lock_guard<std::mutex> lock(m_LinkMutex);
        link_ = std::move(gameLink);
    }
    // Raised after the link is stored, so a reader that sees the flag up also finds the new link.
    connected_.store(true);
    link->Recv(RECV_BUFFER_SIZE);
}

void ConnectorEvents::OnClosed(const std::shared_ptr<Network::TCP::TCPLink>& link) {
    link->Close();
    if (link->GetData() != GetLink())
        return;
    packetHandler_.RemoveDispatcherAll();
    connected_.store(false);
}

void ConnectorEvents::OnReceived(const std::shared_ptr<Network::TCP::TCPLink>& link) {
    link->Recv(RECV_BUFFER_SIZE);
    packetHandler_.ProcessReceiveStream(std::static_pointer_cast<Link>(link->GetData()));
}

std::shared_ptr<Link> ConnectorEvents::GetLink() {
    std::lock_guard<std::mutex> lock(m_LinkMutex);
    return link_;
}

} // namespace Tovrel::Wave
