// Assets/net/Tests/ScriptedSocket.cpp
#include "Assets/net/Tests/ScriptedSocket.h"

#include <cstring>
#include <utility>

namespace Tovrel::Tests {

using SocketLock = std::lock_guard<std::mutex>;

bool ScriptedSocket::BeginConnect(const std::string&, uint16_t, Completion) {
    SocketLock lock(m_Mutex);
    return !m_Closed;
}

bool ScriptedSocket::BeginReceive(uint8_t* data, size_t, Completion completion) {
    SocketLock lock(m_Mutex);
    if (m_Closed || m_RefuseReceive)
        return false;
    m_Receives.push_back({data, {}, std::move(completion)});
    return true;
}

bool ScriptedSocket::BeginSend(const uint8_t* data, size_t length, Completion completion) {
    SocketLock lock(m_Mutex);
    if (m_Closed || m_RefuseSend)
        return false;
    m_Sends.push_back({nullptr, std::vector<uint8_t>(data, data + length), std::move(completion)});
    return true;
}

void ScriptedSocket::Close() {
    {
        SocketLock lock(m_Mutex);
        m_Closed = true;
        ++m_CloseCount;
    }
    AbortPending();
}

bool ScriptedSocket::PollRead(int64_t, bool& failed) {
    SocketLock lock(m_Mutex);
    failed = m_Closed;
    return !m_Closed && m_Readable;
}

int32_t ScriptedSocket::Available() {
    SocketLock lock(m_Mutex);
    return m_Closed ? -1 : m_Available;
}

void ScriptedSocket::SetProbe(bool readable, int32_t available) {
    SocketLock lock(m_Mutex);
    m_Readable = readable;
    m_Available = available;
}

ScriptedSocket::Completion ScriptedSocket::TakeReceive(size_t index, uint8_t** into) {
    SocketLock lock(m_Mutex);
    Pending& pending = m_Receives.at(index);
    *into = pending.receiveInto;
    return std::exchange(pending.completion, nullptr);
}

void ScriptedSocket::CompleteReceive(size_t index, const std::vector<uint8_t>& bytes) {
    uint8_t* into = nullptr;
    const Completion completion = TakeReceive(index, &into);
    if (!bytes.empty())
        std::memcpy(into, bytes.data(), bytes.size());
    completion(kNone, bytes.size());
}

void ScriptedSocket::FailReceive(size_t index) {
    uint8_t* into = nullptr;
    TakeReceive(index, &into)(kFailed, 0);
}

void ScriptedSocket::CompleteSend(size_t count) {
    Completion completion;
    {
        SocketLock lock(m_Mutex);
        completion = std::exchange(m_Sends.at(m_NextSend++).completion, nullptr);
    }
    completion(kNone, count);
}

void ScriptedSocket::FailSend() {
    Completion completion;
    {
        SocketLock lock(m_Mutex);
        completion = std::exchange(m_Sends.at(m_NextSend++).completion, nullptr);
    }
    completion(kFailed, 0);
}

void ScriptedSocket::AbortPending() {
    std::vector<Completion> aborted;
    {
        SocketLock lock(m_Mutex);
        for (std::vector<Pending>* list : {&m_Receives, &m_Sends})
            for (Pending& pending : *list)
                if (pending.completion)
                    aborted.push_back(std::exchange(pending.completion, nullptr));
    }
    for (const Completion& completion : aborted)
        completion(kAborted, 0);
}

size_t ScriptedSocket::GetReceiveCount() {
    SocketLock lock(m_Mutex);
    return m_Receives.size();
}

std::vector<std::vector<uint8_t>> ScriptedSocket::GetSends() {
    SocketLock lock(m_Mutex);
    std::vector<std::vector<uint8_t>> sends;
    for (const Pending& pending : m_Sends)
        sends.push_back(pending.sent);
    return sends;
}

size_t ScriptedSocket::GetOpenSendCount() {
    SocketLock lock(m_Mutex);
    return m_Sends.size() - m_NextSend;
}

int ScriptedSocket::GetCloseCount() {
    SocketLock lock(m_Mutex);
    return m_CloseCount;
}

} // namespace Tovrel::Tests
