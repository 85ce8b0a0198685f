// Assets/net/Tests/ScriptedSocket.h
#pragma once
#include "Platform/ManagedRuntime/ManagedSocket.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Tovrel::Tests {

// A socket whose completions the test delivers, in any order and on any thread: what a real
// socket cannot be made to do (receives completing out of order, partial sends); its connect
// never completes. Closing completes every pending operation with kAborted at once, as a real
// close does later on a completion thread.
class ScriptedSocket : public Orvex::ManagedSocket {
public:
    struct Pending {
        uint8_t* receiveInto = nullptr;
        std::vector<uint8_t> sent;
        Completion completion;
    };

    bool BeginConnect(const std::string& address, uint16_t port, Completion completion) override;
    bool BeginReceive(uint8_t* data, size_t length, Completion completion) override;
    bool BeginSend(const uint8_t* data, size_t length, Completion completion) override;
    void Close() override;
    bool PollRead(int64_t microseconds, bool& failed) override;
    int32_t Available() override;
    EndPoint GetRemoteEndPoint() override { return {"127.0.0.1", 7001}; }
    EndPoint GetLocalEndPoint() override { return {"127.0.0.1", 50000}; }

    // The index counts the receives in the order they were begun.
    void CompleteReceive(size_t index, const std::vector<uint8_t>& bytes);
    void FailReceive(size_t index);
    // The oldest send not yet completed.
    void CompleteSend(size_t count);
    void FailSend();
    size_t GetReceiveCount();
    // Bytes of the sends begun so far, oldest first; completed ones stay listed.
    std::vector<std::vector<uint8_t>> GetSends();
    size_t GetOpenSendCount();
    int GetCloseCount();

    void SetRefuseReceive(bool refuse) { m_RefuseReceive = refuse; }
    void SetRefuseSend(bool refuse) { m_RefuseSend = refuse; }
    void SetProbe(bool readable, int32_t available);

private:
    void AbortPending();
    Completion TakeReceive(size_t index, uint8_t** into);

    std::mutex m_Mutex;
    std::vector<Pending> m_Receives;
    std::vector<Pending> m_Sends;
    size_t m_NextSend = 0;
    int m_CloseCount = 0;
    bool m_Closed = false;
    bool m_RefuseReceive = false;
    bool m_RefuseSend = false;
    bool m_Readable = false;
    int32_t m_Available = 0;
};

} // namespace Tovrel::Tests
