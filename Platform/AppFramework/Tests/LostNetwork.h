// Platform/AppFramework/Tests/LostNetwork.h
#pragma once

namespace Orvex {

// The calling thread in a network namespace of its own, which has no route anywhere, until it goes:
// the network lost for real, as the default route's reading sees it. Making the namespace needs the
// right to; Lost() says whether it was made.
class LostNetwork {
public:
    LostNetwork();
    ~LostNetwork();
    LostNetwork(const LostNetwork&) = delete;
    LostNetwork& operator=(const LostNetwork&) = delete;

    bool Lost() const { return m_Lost; }
    // Back in the process's own namespace.
    void Restore();

private:
    int m_Home;
    bool m_Lost = false;
};

} // namespace Orvex
