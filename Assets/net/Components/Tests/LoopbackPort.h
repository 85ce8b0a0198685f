// Assets/net/Components/Tests/LoopbackPort.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

// A loopback socket bound to a port of the kernel's choice: not listening, it refuses connects;
// listening with a full queue of unaccepted connections, a further connect never completes.
class LoopbackPort {
public:
    explicit LoopbackPort(bool saturated);
    ~LoopbackPort();
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    uint16_t Port() const { return m_Port; }

private:
    void Saturate();

    int m_Fd;
    uint16_t m_Port = 0;
    std::vector<int> m_Fillers;
};

} // namespace Orvex
